/*
 * Parses script text line by line into words and key=value settings and sends each line through
 * Command to one handler. Results go to the output handle; the first fault, prefixed by its line
 * number, goes to the error handle. Each handler builds a fresh CScriptEal, places it on a disk or
 * space with ResetPointer and calls one engine method. When that method returns false, the code
 * the engine passed to ReportError becomes the message. RunFile reads and decodes the file and
 * hands the text to RunText, which stops at the first failing line.
 */
#include "CScriptRunner.h"

#include "CDiskSetParser.h"
#include "CEal.h"
#include "FormatText.h"

#include <cwctype>

using namespace hvdv;

namespace {

// The engine object of one script command: keeps the engine's error for the message.
class CScriptEal : public CEal {
public:
    // Overwritten by each ReportError call; when the engine reported nothing before failing,
    // EngineError prints code 0.
    long lastCode = 0;
    long lastExtra = 0;
    // Answers IDOK to any question the engine asks, so a script never waits for a reply.
    void ReportError(EErrorType, long code, long extra, int* answer) override
    {
        lastCode = code;
        lastExtra = extra;
        if (answer) *answer = IDOK;
    }
};

// Several types share one word (basic and GPT primaries both print "primary"), so a printed word
// does not always name a single type.
const wchar_t* KindWord(EDeviceType kind)
{
    switch (kind) {
    case eBasicPrimary: case eGptPrimary: return L"primary";
    case eOpticalPrimary: return L"medium";
    case eLogical: return L"logical";
    case eVolumePart: return L"simple";
    case eStripedVolume: return L"striped";
    case eSpannedVolume: return L"spanned";
    case eMirroredVolume: return L"mirrored";
    case eRaid5Volume: return L"raid5";
    case eExtended: return L"extended";
    case eBasicUnallocated: case eDynamicUnallocated: case eGptUnallocated: return L"unallocated";
    case eExtendedFree: return L"free";
    case eRawDrive: return L"raw";
    case eBasicDrive: return L"basic";
    case eGptDrive: return L"gpt";
    case eDynamicDrive: return L"dynamic";
    case eDynamicGptDrive: return L"dynamic-gpt";
    case eOpticalDrive: return L"optical";
    case eOpticalWriter: return L"optical-writer";
    default: return L"unknown";
    }
}

// Reverse of KindWord for the kinds a script may name. "volume" maps to eVolumePart, which
// KindWord prints as "simple". The match is exact and case-sensitive; on no match, kind is left
// unchanged and false is returned.
bool SpaceKind(const std::wstring& word, EDeviceType& kind)
{
    static const std::pair<const wchar_t*, EDeviceType> kWords[] = {
        {L"primary", eBasicPrimary}, {L"logical", eLogical}, {L"extended", eExtended},
        {L"volume", eVolumePart}, {L"unallocated", eBasicUnallocated}, {L"free", eExtendedFree},
        {L"medium", eOpticalPrimary}};
    for (const auto& w : kWords)
        if (word == w.first) {
            kind = w.second;
            return true;
        }
    return false;
}

// Accepts 1 to 6 decimal digits only, so the value is at most 999999 and cannot overflow int. A
// sign, a space or a missing setting fails. Example: "042" gives 42. On a bad character, value
// keeps the digits read so far.
bool Number(const std::wstring* text, int& value)
{
    if (!text || text->empty() || text->size() > 6) return false;
    value = 0;
    for (wchar_t c : *text) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + (c - L'0');
    }
    return true;
}

std::wstring EngineError(const CScriptEal& eal)
{
    return FormatText(L"the engine refused with code %ld (system code %ld)", eal.lastCode, eal.lastExtra);
}

} // namespace

// Linear search; when a key is given twice, the first setting wins.
const std::wstring* CScriptRunner::SArgs::Get(const wchar_t* key) const
{
    for (const auto& v : values)
        if (v.first == key) return &v.second;
    return nullptr;
}

void CScriptRunner::Write(HANDLE handle, const std::wstring& text)
{
    if (!handle || handle == INVALID_HANDLE_VALUE) return;
    std::wstring line = text + L"\r\n";
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, line.c_str(), (DWORD)line.size(), &written, nullptr);
        return;
    }
    // The first call only measures the UTF-8 size with a null buffer. A text that cannot be
    // converted writes nothing.
    int n = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), (int)line.size(), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return;
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), (int)line.size(), &bytes[0], n, nullptr, nullptr);
    WriteFile(handle, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
}

int CScriptRunner::RunFile(const wchar_t* path)
{
    if (!path || !*path) {
        Write(m_err, L"no script file named");
        return 2;
    }
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Write(m_err, FormatText(L"cannot open the script \"%ls\" (system code %lu)", path, GetLastError()));
        return 2;
    }
    std::string bytes;
    LARGE_INTEGER size;
    // Files over 1 MiB (1 << 20 bytes) are refused before any read. An empty file skips the read
    // and decodes as empty text.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= (1 << 20);
    if (ok && size.QuadPart > 0) {
        bytes.resize((size_t)size.QuadPart);
        DWORD read = 0;
        // A short read counts as a failure, like a failed ReadFile.
        ok = ReadFile(file, &bytes[0], (DWORD)bytes.size(), &read, nullptr) && read == bytes.size();
    }
    CloseHandle(file);
    std::wstring text, error;
    // Decode's own message is shown only when the read succeeded; otherwise the generic read
    // message is used.
    if (!ok || !CDiskSetParser::Decode(bytes, text, error)) {
        Write(m_err, FormatText(L"cannot read the script \"%ls\": %ls", path, ok ? error.c_str() : L"read failed or larger than 1 MiB"));
        return 2;
    }
    return RunText(text);
}

// Splits on '\n' only, so a '\r' before it stays at the end of content and is skipped later as
// whitespace. Lines count from 1. The <= lets a text that does not end in a newline still run its
// last line.
int CScriptRunner::RunText(const std::wstring& text)
{
    size_t pos = 0;
    int line = 0;
    while (pos <= text.size()) {
        size_t end = text.find(L'\n', pos);
        if (end == std::wstring::npos) end = text.size();
        std::wstring content = text.substr(pos, end - pos);
        ++line;
        pos = end + 1;
        SArgs args;
        std::wstring error;
        size_t i = 0;
        bool bad = false;
        // A token is key or key=value. A quoted value may hold spaces; there are no escapes, and
        // the next quote closes it. A '#' at the start of a token begins a comment. Words must
        // come before settings: "delete primary disk=0 index=1" gives words {delete, primary} and
        // two values, while "disk=0 delete" is refused.
        while (i < content.size() && !bad) {
            while (i < content.size() && iswspace(content[i])) ++i;
            if (i >= content.size() || content[i] == L'#') break;
            std::wstring key, value;
            bool hasValue = false;
            while (i < content.size() && !iswspace(content[i]) && content[i] != L'=') key += content[i++];
            if (i < content.size() && content[i] == L'=') {
                hasValue = true;
                ++i;
                if (i < content.size() && content[i] == L'"') {
                    size_t close = content.find(L'"', i + 1);
                    if (close == std::wstring::npos) {
                        error = L"a quoted value is not closed";
                        bad = true;
                        break;
                    }
                    value = content.substr(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    while (i < content.size() && !iswspace(content[i])) value += content[i++];
                }
            }
            if (hasValue) args.values.push_back({key, value});
            else if (!args.values.empty()) {
                error = FormatText(L"'%ls' comes after the settings", key.c_str());
                bad = true;
            } else args.words.push_back(key);
        }
        // Blank and comment-only lines run nothing and are not failures, though the line counter
        // still advances. An empty last segment, such as after a final newline, ends the loop.
        if (!bad && args.words.empty() && args.values.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // A tokenizing error skips Command. Either way the script stops here with 1, and commands
        // already run keep their effects.
        if (bad || !Command(args, error)) {
            Write(m_err, FormatText(L"line %d: %ls", line, error.c_str()));
            return 1;
        }
        if (end == text.size()) break;
    }
    return 0;
}

// Matches both the verb and the exact word count, so "list disk extra" is reported as unknown
// command 'list'. Settings that a handler does not read are ignored.
bool CScriptRunner::Command(const SArgs& args, std::wstring& error)
{
    const std::wstring verb = args.words.empty() ? L"" : args.words[0];
    if (verb == L"list" && args.words.size() == 2 && args.words[1] == L"disk") return ListDisks();
    if (verb == L"list" && args.words.size() == 2 && args.words[1] == L"space") return ListSpaces(args, error);
    if (verb == L"rescan" && args.words.size() == 1) {
        // Always reports success; the rescan's result is not looked at.
        CEal::Rescan(1);
        Write(m_out, L"rescanned");
        return true;
    }
    if (verb == L"create" && args.words.size() == 2) return Create(args, error);
    if ((verb == L"delete" || verb == L"format" || verb == L"assign" || verb == L"label" || verb == L"active") &&
        args.words.size() == 2)
        return OnSpace(args, error);
    error = verb.empty() ? L"a command word is missing" : FormatText(L"unknown command '%ls'", verb.c_str());
    return false;
}

// Places a fresh engine object on each drive by number and type and prints its capacity, state and
// free size. Always returns true.
bool CScriptRunner::ListDisks()
{
    int count = CEal::GetDriveCount();
    for (int i = 0; i < count; ++i) {
        CScriptEal disk;
        int number = CEal::GetDriveNumber(i, 0);
        disk.ResetPointer(number, CEal::GetDriveTypeW(i, 0));
        Write(m_out, FormatText(L"disk %d  %ls  %lld bytes  state %d  free %lld bytes", number,
                            KindWord(CEal::GetDriveTypeW(i, 0)), disk.GetMediaCapacity(), (int)disk.GetState(),
                            disk.GetDiskFreeSize()));
    }
    if (count == 0) Write(m_out, L"no disks");
    return true;
}

// Finds the disk's type by scanning every drive for the number (the last match wins). Then, for
// each kind in kKinds, it walks indexes from 0 until CheckValidity fails and prints one line per
// space. Indexes count within a kind, so "primary 1" is the second primary, the same index= that
// delete, format and the others take.
bool CScriptRunner::ListSpaces(const SArgs& args, std::wstring& error)
{
    int number = 0;
    if (!Number(args.Get(L"disk"), number)) {
        error = L"'list space' needs disk=<number>";
        return false;
    }
    EDeviceType type = eUnknown;
    for (int i = 0; i < CEal::GetDriveCount(); ++i)
        if (CEal::GetDriveNumber(i, 0) == number) type = CEal::GetDriveTypeW(i, 0);
    if (type == eUnknown) {
        error = FormatText(L"there is no disk %d", number);
        return false;
    }
    static const EDeviceType kKinds[] = {eBasicPrimary, eExtended, eLogical, eExtendedFree, eVolumePart, eBasicUnallocated};
    for (EDeviceType kind : kKinds)
        for (int index = 0; CEal::CheckValidity(number, type, index, kind); ++index) {
            CScriptEal space;
            space.ResetPointer(number, type, index, kind, 0);
            const wchar_t* fs = space.GetFileSystemType();
            const wchar_t* label = space.GetVolumeLabel();
            wchar_t letter = space.GetDriveLetter();
            // Volume parts print the type GetDVolumeType returns, so parts of different volume
            // types are told apart.
            EDeviceType shown = kind == eVolumePart ? space.GetDVolumeType() : kind;
            Write(m_out, FormatText(L"%ls %d  start %lld  size %lld  fs %ls  label \"%ls\"  letter %lc", KindWord(shown), index,
                                space.GetRegionStart(), space.GetRegionSize(), fs ? fs : L"-", label ? label : L"",
                                letter ? letter : L'-'));
        }
    return true;
}

// Only primary, extended, logical and volume can be created. A logical partition goes into the
// extended partition's free space and the others into unallocated space, picked by region=
// (default 0). size= is required, and offset= only reaches CreatePartition, so a volume ignores
// it.
bool CScriptRunner::Create(const SArgs& args, std::wstring& error)
{
    EDeviceType kind;
    int number = 0, region = 0;
    __int64 size = 0, offset = 0;
    const std::wstring* sizeText = args.Get(L"size");
    if (!SpaceKind(args.words[1], kind) || (kind != eBasicPrimary && kind != eExtended && kind != eLogical && kind != eVolumePart)) {
        error = L"'create' makes a primary, extended, logical or volume";
        return false;
    }
    if (!Number(args.Get(L"disk"), number) || !sizeText || !CDiskSetParser::ParseSize(*sizeText, size) ||
        (args.Get(L"region") && !Number(args.Get(L"region"), region)) ||
        (args.Get(L"offset") && !CDiskSetParser::ParseSize(*args.Get(L"offset"), offset))) {
        error = L"'create' needs disk=<number> size=<size> and takes region=<index> offset=<size> letter=<X>";
        return false;
    }
    wchar_t letter = 0;
    if (const std::wstring* l = args.Get(L"letter")) {
        if (l->size() != 1) {
            error = L"letter=<X> takes one letter";
            return false;
        }
        // Upper-cased; letter stays 0 when no letter= is given.
        letter = (wchar_t)towupper((*l)[0]);
    }
    EDeviceType where = kind == eLogical ? eExtendedFree : eBasicUnallocated;
    CScriptEal target;
    // A false ResetPointer means the disk or the numbered free region was not found.
    if (!target.ResetPointer(number, eUnknown, region, where, 0)) {
        error = FormatText(L"disk %d has no %ls %d", number, KindWord(where), region);
        return false;
    }
    if (kind == eVolumePart) {
        DWORD id = 0;
        if (!target.CreateSimpleVolume(size, letter, &id)) {
            error = EngineError(target);
            return false;
        }
        Write(m_out, FormatText(L"created volume %lu", (unsigned long)id));
        return true;
    }
    int index = -1;
    if (!target.CreatePartition(offset, size, kind, letter, &index)) {
        error = EngineError(target);
        return false;
    }
    Write(m_out, FormatText(L"created %ls %d", KindWord(kind), index));
    return true;
}

// 'active' accepts only the word primary and keeps kind as eBasicPrimary. The other verbs take any
// kind SpaceKind knows, and delete uses DeleteVolume only for "volume".
bool CScriptRunner::OnSpace(const SArgs& args, std::wstring& error)
{
    const std::wstring& verb = args.words[0];
    EDeviceType kind = eBasicPrimary;
    int number = 0, index = 0;
    if (verb == L"active") {
        if (args.words[1] != L"primary") {
            error = L"'active' applies to a primary partition";
            return false;
        }
    } else if (!SpaceKind(args.words[1], kind)) {
        error = FormatText(L"unknown kind of space '%ls'", args.words[1].c_str());
        return false;
    }
    if (!Number(args.Get(L"disk"), number) || !Number(args.Get(L"index"), index)) {
        error = FormatText(L"'%ls' needs disk=<number> index=<index>", verb.c_str());
        return false;
    }
    CScriptEal space;
    if (!space.ResetPointer(number, eUnknown, index, kind, 0)) {
        error = FormatText(L"disk %d has no %ls %d", number, args.words[1].c_str(), index);
        return false;
    }
    bool ok = false;
    if (verb == L"delete") {
        ok = kind == eVolumePart ? space.DeleteVolume() : space.DeletePartition();
    } else if (verb == L"format") {
        const std::wstring* fs = args.Get(L"fs");
        const std::wstring* label = args.Get(L"label");
        // Defaults are a quick format and cluster 0 when those settings are absent. The last two
        // Format arguments are always 0 and 1.
        int quick = 1, cluster = 0;
        if (!fs || (args.Get(L"quick") && !Number(args.Get(L"quick"), quick)) ||
            (args.Get(L"cluster") && !Number(args.Get(L"cluster"), cluster))) {
            error = L"'format' needs fs=<NTFS|FAT32|FAT> and takes label=<text> quick=<0|1> cluster=<bytes>";
            return false;
        }
        ok = space.Format(label ? label->c_str() : L"", fs->c_str(), cluster, quick, 0, 1);
    } else if (verb == L"assign") {
        const std::wstring* l = args.Get(L"letter");
        if (!l || l->size() != 1) {
            error = L"'assign' needs letter=<X> (or letter=- to remove it)";
            return false;
        }
        // letter=- passes 0; any other single character is upper-cased first.
        ok = space.AssignDriveLetter((*l)[0] == L'-' ? 0 : (wchar_t)towupper((*l)[0]));
    } else if (verb == L"label") {
        const std::wstring* label = args.Get(L"label");
        // A missing label= passes the empty string.
        ok = space.SetVolumeLabelW(label ? label->c_str() : L"");
    } else {
        // on defaults to 1 and takes any number Number accepts, passed on as given.
        int on = 1;
        if (args.Get(L"on") && !Number(args.Get(L"on"), on)) {
            error = L"'active' takes on=<0|1>";
            return false;
        }
        ok = space.SetPartitionActive(on);
    }
    // Every verb's engine failure ends up here, with the code that the last ReportError recorded.
    if (!ok) {
        error = EngineError(space);
        return false;
    }
    Write(m_out, FormatText(L"%ls: done", verb.c_str()));
    return true;
}
