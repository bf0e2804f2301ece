/*
 * Reads a line-based text description of disks, partitions, optical media and dynamic volumes into
 * a CDiskSet, checking each statement as it goes and leaving an empty set on any error. Decode
 * first turns raw file bytes (UTF-16 with a byte-order mark, or UTF-8) into wide text. Parse then
 * drives CParser::Run, which joins indented continuation lines into statements and hands each one
 * to Line. Line splits a statement into a leading word and name=value settings and dispatches to
 * one handler, which validates keys, converts values through Int, Size, List and Facts, and places
 * entries with Place. A disk statement sets the current disk that the partition, medium and part
 * statements after it attach to, and a volume must be declared before its parts; Finish checks
 * every volume once the whole text is read, then normalizes the set.
 */
#include "CDiskSetParser.h"
#include "FormatText.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>

using namespace hvdv;

namespace {

// Limits on the input: disks per file, entries per disk, characters per physical line, characters
// in the whole decoded text (1 << 20 = 1048576), and characters in one setting's value.
const int kMaxDisks = 64;
const size_t kMaxEntriesPerDisk = 400;
const size_t kMaxLineLength = 4096;
const size_t kMaxTextLength = 1 << 20;
const size_t kMaxTextValue = 256;

// One token of a statement. The statement word comes first and has hasValue false; hasValue tells
// 'label=' (an empty value) apart from a bare word.
struct SToken {
    std::wstring key;
    std::wstring value;
    bool hasValue = false;
};

// File system names accepted by 'fs', compared case-insensitively; a match is stored in the
// table's own spelling, so 'ntfs' becomes 'NTFS'.
const wchar_t* const kFileSystems[] = {L"NTFS", L"FAT32", L"FAT", L"FAT16", L"exFAT", L"CDFS", L"UDF", L"RAW"};

// Parses one text into the CDiskSet it was built with and reports the first error through the
// referenced string; its maps and current disk carry over from one statement to the next, so one
// parser serves one Run.
class CParser {
public:
    CParser(CDiskSet& set, std::wstring& error) : m_set(set), m_error(error) {}

    bool Run(const std::wstring& text)
    {
        if (text.size() > kMaxTextLength) return Fail(0, L"the file is larger than 1 MiB");
        // A line that starts with a blank continues the statement above it.
        std::wstring statement;
        // statementLine is 0 while no statement is pending; otherwise it is the physical line
        // where the pending statement began, and that line is used in its error messages.
        int statementLine = 0;
        size_t pos = 0;
        int line = 0;
        // The loop runs while pos is at most the size so that a last line with no trailing newline
        // is still read; the break below ends it. For 'a\nb' the segments are 'a' and 'b'; for
        // 'a\n' the second segment is empty and counts as blank.
        while (pos <= text.size()) {
            size_t end = text.find(L'\n', pos);
            if (end == std::wstring::npos) end = text.size();
            std::wstring content = text.substr(pos, end - pos);
            ++line;
            if (!content.empty() && content.back() == L'\r') content.pop_back();
            if (content.size() > kMaxLineLength) return Fail(line, L"the line is too long");
            size_t first = content.find_first_not_of(L" \t");
            // Blank lines and comment lines neither start nor end a statement, so an indented line
            // after them still continues the statement above them.
            bool blank = first == std::wstring::npos || content[first] == L'#';
            // An indented line joins the pending statement with a newline between the two.
            // Tokenize then ends a '#' comment at that physical line, and the control-character
            // check rejects a quoted value that runs across lines.
            if (!blank && first > 0 && statementLine > 0) {
                // The joined statement is capped at four times the line limit, 16384 characters,
                // and the error names the line where the statement began.
                if (statement.size() + content.size() > kMaxLineLength * 4)
                    return Fail(statementLine, L"the statement is too long");
                statement += L'\n';
                statement += content.substr(first);
            } else if (!blank) {
                // An indented line with nothing pending is an error, not a new statement.
                if (first > 0) return Fail(line, L"a continued line has no statement above it");
                // A new unindented line first hands the finished statement to Line, so statements
                // are handled in file order and the first failure stops the run.
                if (statementLine > 0 && !Line(statementLine, statement)) return false;
                statement = content;
                statementLine = line;
            }
            if (end == text.size()) break;
            pos = end + 1;
        }
        // The last statement has no following line to flush it, so it is handled here, before the
        // checks on volumes in Finish.
        if (statementLine > 0 && !Line(statementLine, statement)) return false;
        return Finish();
    }

private:
    CDiskSet& m_set;
    std::wstring& m_error;
    // Line of the statement being handled; Fail(what) uses it, and the handlers record it so later
    // messages can point back at this statement.
    int m_line = 0;
    // Disk added by the last disk statement; partition, medium and part statements attach to it.
    // It is null until the first disk.
    SDisk* m_disk = nullptr;
    // Declared volume name mapped to the unique number the volume was given, so a part can name a
    // volume declared earlier.
    std::map<std::wstring, DWORD> m_volumeNames;
    // Line of each volume's declaration, by unique number, so Finish can place its errors.
    std::map<DWORD, int> m_volumeLines;
    // Line of each placed entry, by id, so overlap and mirror errors can point at the other
    // statement.
    std::map<DWORD, int> m_entryLines;
    // Drive letters in upper case across all disks and volumes, each with the line that took it.
    std::map<wchar_t, int> m_letterLines;
    // Tokens of the current statement; index 0 is the statement word and the rest are settings.
    std::vector<SToken> m_tokens;
    // Keys already seen in the current statement, filled by Keys.
    std::set<std::wstring> m_used;

    bool Fail(int line, const std::wstring& what)
    {
        // Returns false so that each handler can end with 'return Fail(...)'; a positive line adds
        // the 'line N:' prefix.
        m_error = line > 0 ? FormatText(L"line %d: %ls", line, what.c_str()) : what;
        return false;
    }
    bool Fail(const std::wstring& what) { return Fail(m_line, what); }

    // Splits a statement into tokens. Each token is a run of non-space text: a bare word, allowed
    // only first, or name=value, where the value is unquoted up to whitespace or quoted.
    // 'partition start=1M size=2G label="My data"' yields partition, then start 1M, size 2G and
    // label My data.
    bool Tokenize(const std::wstring& text)
    {
        m_tokens.clear();
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && iswspace(text[i])) ++i;
            if (i >= text.size()) break;
            if (text[i] == L'#') {
                // A comment ends its physical line; a continued statement goes on after it.
                while (i < text.size() && text[i] != L'\n') ++i;
                continue;
            }
            SToken token;
            while (i < text.size() && !iswspace(text[i]) && text[i] != L'=') token.key += text[i++];
            if (i < text.size() && text[i] == L'=') {
                ++i;
                token.hasValue = true;
                // Inside quotes, backslash-quote stands for a quote and backslash-backslash for
                // one backslash; a backslash before any other character stays as it is, and
                // whitespace is kept.
                if (i < text.size() && text[i] == L'"') {
                    ++i;
                    bool closed = false;
                    while (i < text.size()) {
                        wchar_t c = text[i++];
                        if (c == L'"') { closed = true; break; }
                        if (c == L'\\' && i < text.size() && (text[i] == L'"' || text[i] == L'\\')) c = text[i++];
                        token.value += c;
                    }
                    if (!closed) return Fail(L"a quoted value is not closed");
                    // A closing quote must end the token, so label="a"b is rejected.
                    if (i < text.size() && !iswspace(text[i])) return Fail(L"text follows a closing quote");
                } else {
                    while (i < text.size() && !iswspace(text[i])) token.value += text[i++];
                }
                if (token.key.empty()) return Fail(L"a value has no name");
            } else if (!m_tokens.empty()) {
                return Fail(FormatText(L"'%ls' is not of the form name=value", token.key.c_str()));
            }
            // Values are checked once the token is built, so a quoted value that holds the newline
            // of a joined statement fails here, as any character below 0x20 does.
            for (wchar_t c : token.value)
                if (c < 0x20) return Fail(FormatText(L"control character in the value of '%ls'", token.key.c_str()));
            if (token.value.size() > kMaxTextValue)
                return Fail(FormatText(L"the value of '%ls' is longer than %d characters", token.key.c_str(), (int)kMaxTextValue));
            m_tokens.push_back(token);
        }
        return true;
    }

    // Checks the keys of the statement against the allowed ones and the required ones.
    bool Keys(const std::vector<const wchar_t*>& allowed, const std::vector<const wchar_t*>& required)
    {
        m_used.clear();
        // Settings start at index 1. A key is accepted if it is in either list, and m_used rejects
        // a second use of one key, so Value can take the first match.
        for (size_t i = 1; i < m_tokens.size(); ++i) {
            const std::wstring& key = m_tokens[i].key;
            bool known = false;
            for (const wchar_t* a : allowed) known = known || key == a;
            for (const wchar_t* r : required) known = known || key == r;
            if (!known)
                return Fail(FormatText(L"unknown setting '%ls' for '%ls'", key.c_str(), m_tokens[0].key.c_str()));
            if (!m_used.insert(key).second) return Fail(FormatText(L"'%ls' is given twice", key.c_str()));
        }
        // After this check Value returns non-null for every required key, and the statement
        // handlers dereference it directly on that basis.
        for (const wchar_t* r : required)
            if (!m_used.count(r))
                return Fail(FormatText(L"'%ls' needs '%ls'", m_tokens[0].key.c_str(), r));
        return true;
    }

    // Finds a setting of the current statement by key and returns null if it was not given; index
    // 0 is skipped because it holds the statement word.
    const std::wstring* Value(const wchar_t* key)
    {
        for (size_t i = 1; i < m_tokens.size(); ++i)
            if (m_tokens[i].key == key) return &m_tokens[i].value;
        return nullptr;
    }

    // Leaves out unchanged when the key is absent, so callers keep their default; 'size=1.5G'
    // gives 1610612736 through ParseSize.
    bool Size(const wchar_t* key, __int64& out)
    {
        const std::wstring* v = Value(key);
        if (!v) return true;
        if (!CDiskSetParser::ParseSize(*v, out))
            return Fail(FormatText(L"'%ls' is not a size for '%ls'", v->c_str(), key));
        return true;
    }

    // Accepts an optional '-' and 1 to 11 decimal digits, so the value fits in __int64 before the
    // range check; '+5', ' 5' and '5k' are rejected. An absent key leaves out as it was, and
    // callers preload it with the default, as Facts does with f.state.
    bool Int(const wchar_t* key, long long low, long long high, int& out)
    {
        const std::wstring* v = Value(key);
        if (!v) return true;
        __int64 value = 0;
        bool negative = !v->empty() && (*v)[0] == L'-';
        std::wstring digits = negative ? v->substr(1) : *v;
        bool ok = !digits.empty() && digits.size() < 12 &&
                  std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
        if (ok) {
            for (wchar_t c : digits) value = value * 10 + (c - L'0');
            if (negative) value = -value;
        }
        if (!ok || value < low || value > high)
            return Fail(FormatText(L"'%ls' is not a number from %lld to %lld for '%ls'", v->c_str(), low, high, key));
        // The cast keeps the value because every caller passes bounds that lie inside the range of
        // int.
        out = (int)value;
        return true;
    }

    // Reads 0 or 1 through Int, starting from the current value so that an absent key leaves the
    // flag unchanged; 'true' and '2' are errors.
    bool Flag(const wchar_t* key, bool& out)
    {
        int v = out ? 1 : 0;
        if (!Int(key, 0, 1, v)) return false;
        out = v != 0;
        return true;
    }

    // Copies the value if it is given. It never fails, and returns bool only so it can be chained
    // with the other readers in one condition.
    bool Text(const wchar_t* key, std::wstring& out)
    {
        if (const std::wstring* v = Value(key)) out = *v;
        return true;
    }

    // Reads exactly count comma-separated decimal numbers, each 1 to 10 digits and at most
    // 0xFFFFFFFF. A bad item stops the scan and leaves out short, so the count check reports it:
    // 'geometry=255,63,512' gives three numbers and fails when four are needed.
    bool List(const wchar_t* key, size_t count, std::vector<unsigned long long>& out)
    {
        const std::wstring* v = Value(key);
        if (!v) return true;
        out.clear();
        std::wstring item;
        for (size_t i = 0; i <= v->size(); ++i) {
            if (i == v->size() || (*v)[i] == L',') {
                unsigned long long n = 0;
                bool ok = !item.empty() && item.size() < 11;
                for (wchar_t c : item) ok = ok && c >= L'0' && c <= L'9';
                if (ok)
                    for (wchar_t c : item) n = n * 10 + (c - L'0');
                if (!ok || n > 0xFFFFFFFFull) break;
                out.push_back(n);
                item.clear();
            } else {
                item += (*v)[i];
            }
        }
        if (out.size() != count || v->empty())
            return Fail(FormatText(L"'%ls' needs %d numbers separated by commas", key, (int)count));
        return true;
    }

    // Reads 'letter': '-' means no letter (0), otherwise a single letter A to Z in either case.
    // Duplicates are found by the upper-case form across the whole text, so 'c' after 'C' fails,
    // while out keeps the case as written.
    bool Letter(wchar_t& out)
    {
        const std::wstring* v = Value(L"letter");
        if (!v) return true;
        if (*v == L"-") { out = 0; return true; }
        if (v->size() != 1 || towupper((*v)[0]) < L'A' || towupper((*v)[0]) > L'Z')
            return Fail(FormatText(L"'%ls' is not a drive letter", v->c_str()));
        wchar_t upper = (wchar_t)towupper((*v)[0]);
        auto seen = m_letterLines.find(upper);
        if (seen != m_letterLines.end())
            return Fail(FormatText(L"letter %lc is already given on line %d", upper, seen->second));
        m_letterLines[upper] = m_line;
        out = (*v)[0];
        return true;
    }

    // Reads the file system settings shared by partitions, media and volumes. size is the entry's
    // byte count for the used-bytes check, or negative to skip that check, as volumes do because
    // their size comes from their parts in Finish.
    bool Facts(SVolumeFacts& f, __int64 size)
    {
        if (!Text(L"fs", f.fs) || !Text(L"label", f.label) || !Letter(f.letter) || !Size(L"used", f.used) ||
            !Flag(L"system", f.system) || !Flag(L"inuse", f.inUse))
            return false;
        if (!f.fs.empty()) {
            bool known = false;
            for (const wchar_t* fs : kFileSystems)
                if (_wcsicmp(fs, f.fs.c_str()) == 0) { f.fs = fs; known = true; }
            if (!known) return Fail(FormatText(L"unknown file system '%ls'", f.fs.c_str()));
            // FAT16 is the engine's FAT, as Format names it.
            if (f.fs == L"FAT16")
                f.fs = L"FAT";
        }
        if (f.label.size() > 32) return Fail(L"a label has at most 32 characters");
        // state starts from the current value, so without 'state' the facts keep their default
        // state.
        int state = f.state;
        if (!Int(L"state", 0, 10, state)) return false;
        f.state = (EDeviceState)state;
        // cluster starts at 0, which passes the power-of-two test and means no size was given; for
        // 4096, 4096 & 4095 is 0 and it passes, while 3000 & 2999 is not 0 and fails.
        int cluster = 0;
        if (!Int(L"cluster", 0, 64 * 1024 * 1024, cluster)) return false;
        if (cluster && (cluster & (cluster - 1))) return Fail(L"a cluster size must be a power of two");
        f.cluster = cluster;
        if (size >= 0 && f.used > size) return Fail(L"more bytes used than the size");
        // This check runs after 'fs' has been read, so 'used' needs 'fs' in the same statement.
        if (f.used && f.fs.empty()) return Fail(L"used bytes without a file system");
        // 'paths' is split on ';' and empty items are dropped, so 'a;;b;' gives two paths.
        if (const std::wstring* paths = Value(L"paths")) {
            std::wstring item;
            for (size_t i = 0; i <= paths->size(); ++i) {
                if (i == paths->size() || (*paths)[i] == L';') {
                    if (!item.empty()) f.paths.push_back(item);
                    item.clear();
                } else {
                    item += (*paths)[i];
                }
            }
        }
        // A unique name may point at a folder, so that boot files can be found there.
        if (!Text(L"unique", f.uniqueName)) return false;
        // uniqueNamed records whether the text gave the name; an entry with a file system and no
        // name gets one made by the set, and one with no file system keeps an empty name.
        f.uniqueNamed = !f.uniqueName.empty();
        if (f.uniqueName.empty() && !f.fs.empty()) f.uniqueName = m_set.NewUniqueName();
        return true;
    }

    // Each entry statement needs a current disk, and that disk may hold at most kMaxEntriesPerDisk
    // entries, counted before the new one is added.
    bool NeedDisk()
    {
        if (!m_disk) return Fail(FormatText(L"'%ls' comes before any disk", m_tokens[0].key.c_str()));
        if (m_disk->entries.size() >= kMaxEntriesPerDisk)
            return Fail(FormatText(L"a disk holds at most %d partitions", (int)kMaxEntriesPerDisk));
        return true;
    }

    // Places a used entry: range, containment and overlap checks.
    bool Place(SEntry& entry)
    {
        if (entry.size <= 0) return Fail(L"the size must be above 0");
        // geometry[3] is the number of bytes per sector, and both start and size must be multiples
        // of it; with 512, a start of 1048576 (2048 sectors) passes and a start of 1000 fails.
        const __int64 sector = m_disk->geometry[3];
        if (entry.start % sector)
            return Fail(FormatText(L"the start %lld is not a whole number of %lld-byte sectors", entry.start, sector));
        if (entry.size % sector)
            return Fail(FormatText(L"the size %lld is not a whole number of %lld-byte sectors", entry.size, sector));
        // The entry must lie wholly between the set's first usable byte and its usable end: start
        // at least begin, and start plus size at most end.
        __int64 begin = m_set.EntryBegin(*m_disk), end = m_set.UsableEnd(*m_disk);
        if (entry.start < begin || entry.start > end - entry.size)
            return Fail(FormatText(L"the partition does not fit between %lld and %lld on disk %d",
                               begin, end, m_disk->number));
        // The end must also stay within TableReach; the message calls a dynamic volume's entry a
        // part and any other entry a partition.
        const __int64 reach = m_set.TableReach(*m_disk);
        if (entry.End() > reach)
            return Fail(FormatText(L"the %ls reaches past byte %lld, the end of what an MBR table addresses on disk %d",
                                   ClassOf(entry.kind) == eClassVolume ? L"part" : L"partition", reach,
                                   m_disk->number));
        // A logical drive must lie inside the disk's extended partition, so that partition has to
        // appear earlier in the text.
        if (entry.kind == eLogical) {
            SEntry* ext = m_set.Extended(*m_disk);
            if (!ext) return Fail(L"a logical drive needs an extended partition before it");
            if (entry.start < ext->start || entry.End() > ext->End())
                return Fail(FormatText(L"the logical drive lies outside the extended partition of line %d",
                                   m_entryLines[ext->id]));
        }
        // Overlap is tested only within a group, logical drives against logical drives and other
        // entries against other entries, so logicals inside the extended partition do not clash
        // with it. Ranges are half-open: an entry that ends at byte 2048 and one that starts there
        // do not overlap.
        for (const SEntry& other : m_disk->entries) {
            bool bothInside = entry.kind == eLogical && other.kind == eLogical;
            bool bothOutside = entry.kind != eLogical && other.kind != eLogical;
            if (!bothInside && !bothOutside) continue;
            if (entry.start < other.End() && other.start < entry.End())
                return Fail(FormatText(L"overlaps the partition of line %d", m_entryLines[other.id]));
        }
        // Only an entry that passed every check gets an id and is appended; PartStatement reads it
        // back as the disk's last entry.
        entry.id = m_set.NewId();
        m_entryLines[entry.id] = m_line;
        m_disk->entries.push_back(entry);
        return true;
    }

    // Adds a disk and makes it the current one. 'number' and 'type' are required, 'capacity' is
    // required except on optical drives, and numbers and ids must be unique across the text.
    bool DiskStatement()
    {
        if (!Keys({L"name", L"caption", L"serial", L"revision", L"bus", L"busnumber", L"target", L"lun", L"channel",
                   L"geometry", L"smart", L"state", L"drivestate", L"dynamic-support", L"gpt-support", L"layout",
                   L"capacity", L"id"},
                  {L"number", L"type"}))
            return false;
        if ((int)m_set.disks.size() >= kMaxDisks) return Fail(FormatText(L"at most %d disks", kMaxDisks));
        SDisk disk;
        if (!Int(L"number", 0, 9999, disk.number)) return false;
        if (m_set.DiskByNumber(disk.number))
            return Fail(FormatText(L"disk number %d is given twice", disk.number));
        static const std::pair<const wchar_t*, EDeviceType> kTypes[] = {
            {L"raw", eRawDrive}, {L"basic", eBasicDrive}, {L"gpt", eGptDrive},
            {L"dynamic", eDynamicDrive}, {L"dynamic-gpt", eDynamicGptDrive},
            {L"optical", eOpticalDrive}, {L"optical-writer", eOpticalWriter}};
        // Keys has made sure 'type' is present, so Value does not return null here.
        const std::wstring& type = *Value(L"type");
        bool found = false;
        for (const auto& t : kTypes)
            if (type == t.first) { disk.type = t.second; found = true; }
        if (!found) return Fail(FormatText(L"unknown disk type '%ls'", type.c_str()));
        // An optical drive starts with no medium; a later medium statement gives it its size and
        // state.
        if (IsOpticalDrive(disk.type)) {
            if (Value(L"capacity")) return Fail(L"an optical drive takes its size from its medium");
            disk.state = eStateNoMedia;
        } else {
            if (!Value(L"capacity")) return Fail(L"'disk' needs 'capacity'");
            if (!Size(L"capacity", disk.capacity)) return false;
            // The bounds are at least 16 MiB and at most 256 * 1024 GiB, which is 256 TiB.
            if (disk.capacity < 16 * kMiB) return Fail(L"a disk has at least 16M");
            if (disk.capacity > (__int64)256 * 1024 * kGiB) return Fail(L"a disk has at most 256T");
        }
        int value = 0;
        if (!Text(L"name", disk.name) || !Text(L"caption", disk.caption) || !Text(L"serial", disk.serial)
            || !Text(L"revision", disk.revision) || !Text(L"layout", disk.layout) || !Int(L"bus", 0, 255, disk.bus)
            || !Int(L"busnumber", 0, 255, disk.busNumber) || !Int(L"target", 0, 255, disk.target)
            || !Int(L"lun", 0, 255, disk.lun) || !Int(L"channel", 0, 255, disk.channel)
            || !Flag(L"dynamic-support", disk.dynamicSupport) || !Flag(L"gpt-support", disk.gptSupport)
            || !Text(L"id", disk.identity))
            return false;
        // The identity tells the disk from every other: two disks of one identity are one disk.
        if (Value(L"id") && disk.identity.empty())
            return Fail(L"'id' is empty");
        // Disks without an id are never compared, so any number of disks may leave it out.
        for (const SDisk& other : m_set.disks)
            if (!disk.identity.empty() && other.identity == disk.identity)
                return Fail(FormatText(L"disk id '%ls' is given twice", disk.identity.c_str()));
        // state and drivestate start from the disk's defaults and accept 0 to 10.
        value = disk.state;
        if (!Int(L"state", 0, 10, value)) return false;
        // Foreign, missing and not convertible describe the disk's membership, which the drive
        // state gives: as a state the program would read them as an unknown state.
        if (value == eStateForeign || value == eStateMissing || value == eStateNotConvertible)
            return Fail(FormatText(L"state %d is a drive state: give it as 'drivestate'", value));
        disk.state = (EDeviceState)value;
        value = disk.driveState;
        if (!Int(L"drivestate", 0, 10, value)) return false;
        disk.driveState = (EDeviceState)value;
        std::vector<unsigned long long> list;
        // An explicit geometry gives four numbers, and the last one, bytes per sector, must be 512
        // or 4096.
        if (Value(L"geometry")) {
            if (!List(L"geometry", 4, list)) return false;
            for (int i = 0; i < 4; ++i) disk.geometry[i] = (__int64)list[i];
            if (disk.geometry[3] != 512 && disk.geometry[3] != 4096)
                return Fail(L"bytes per sector must be 512 or 4096");
        } else {
            // Without 'geometry' the disk gets 255, 63 and 512, and geometry[0] is the capacity
            // divided by their product 8225280, rounded down: a 1 GiB disk gets 130.
            disk.geometry[1] = 255;
            disk.geometry[2] = 63;
            disk.geometry[3] = 512;
            disk.geometry[0] = disk.capacity / (255 * 63 * 512);
        }
        if (Value(L"smart")) {
            if (!List(L"smart", 4, list)) return false;
            disk.hasSmart = true;
            for (int i = 0; i < 4; ++i) disk.smart[i] = (DWORD)list[i];
        }
        // Without 'name' the disk gets the Windows device path for its number, such as
        // \\.\PHYSICALDRIVE2 for number 2.
        if (disk.name.empty()) disk.name = FormatText(L"\\\\.\\PHYSICALDRIVE%d", disk.number);
        disk.id = m_set.NewId();
        m_set.disks.push_back(disk);
        // m_disk is taken after push_back because push_back may move the vector's elements; the
        // earlier disk is not reached through m_disk again.
        m_disk = &m_set.disks.back();
        return true;
    }

    // Handles 'partition', 'extended' and 'logical' on basic disks. An extended partition takes
    // only start, size and hidden, while the others also take file system facts. On a GPT disk
    // only 'partition' is allowed, and it is stored as eGptPrimary.
    bool PartitionStatement(EDeviceType kind)
    {
        bool logical = kind == eLogical, extended = kind == eExtended;
        std::vector<const wchar_t*> allowed = {L"hidden"};
        if (!extended)
            allowed.insert(allowed.end(),
                           {L"fs", L"label", L"letter", L"used", L"active", L"efi", L"system", L"inuse", L"cluster",
                            L"paths", L"state", L"unique"});
        if (!Keys(allowed, {L"start", L"size"}) || !NeedDisk()) return false;
        if (m_disk->type == eRawDrive) return Fail(L"a raw disk has no partitions");
        if (IsOpticalDrive(m_disk->type)) return Fail(L"an optical drive has a 'medium', not partitions");
        if (IsDynamicDrive(m_disk->type)) return Fail(L"a dynamic disk holds volume parts ('part'), not partitions");
        bool gpt = m_disk->type == eGptDrive;
        if (gpt && kind != eBasicPrimary) return Fail(L"a GPT disk has neither extended partitions nor logical drives");
        if (extended && m_set.Extended(*m_disk))
            return Fail(FormatText(L"disk %d already has an extended partition", m_disk->number));
        // On an MBR disk, primary and extended partitions share four slots, counted before this
        // one is added, so a fifth fails.
        if (!logical && !gpt) {
            int primaries = 0;
            for (const SEntry& e : m_disk->entries) primaries += e.kind != eLogical;
            if (primaries >= 4) return Fail(L"an MBR disk holds at most four primary and extended partitions");
        }
        SEntry entry;
        entry.kind = gpt ? eGptPrimary : kind;
        if (!Size(L"start", entry.start) || !Size(L"size", entry.size) || !Flag(L"hidden", entry.hidden) ||
            !Flag(L"active", entry.active))
            return false;
        if (entry.active && (logical || gpt)) return Fail(L"only a primary partition of an MBR disk can be active");
        // The EFI system partition is what the firmware starts a GPT disk from, as a BIOS starts
        // an MBR disk from its active partition: the engine reports it marked active.
        bool efi = false;
        if (!Flag(L"efi", efi))
            return false;
        if (efi && !gpt)
            return Fail(L"only a partition of a GPT disk can be the EFI system partition");
        entry.active = entry.active || efi;
        // Facts gets the size so that used bytes cannot exceed it; an extended partition carries
        // no facts.
        if (!extended && !Facts(entry.facts, entry.size)) return false;
        return Place(entry);
    }

    // Gives an optical drive its single medium, of 1 byte to 128 GiB. The medium sets the drive's
    // capacity, makes its state healthy and sets 2048-byte sectors with the other geometry values
    // at 0. It is appended directly rather than through Place, so no alignment or table-reach
    // check applies.
    bool MediumStatement()
    {
        if (!Keys({L"fs", L"label", L"letter", L"used", L"unique"}, {L"size"}) || !NeedDisk()) return false;
        if (!IsOpticalDrive(m_disk->type)) return Fail(L"only an optical drive has a medium");
        if (!m_disk->entries.empty()) return Fail(L"an optical drive holds one medium");
        SEntry entry;
        entry.kind = eOpticalPrimary;
        // Facts runs before the size range check, so 'used' is compared with the size as written.
        if (!Size(L"size", entry.size) || !Facts(entry.facts, entry.size)) return false;
        if (entry.size <= 0 || entry.size > 128 * kGiB) return Fail(L"a medium has from 1 byte to 128G");
        m_disk->capacity = entry.size;
        m_disk->state = eStateHealthy;
        m_disk->geometry[3] = 2048;
        m_disk->geometry[0] = m_disk->geometry[1] = m_disk->geometry[2] = 0;
        entry.id = m_set.NewId();
        m_entryLines[entry.id] = m_line;
        m_disk->entries.push_back(entry);
        return true;
    }

    // Declares a dynamic volume by name and type, with its facts; its parts come in later part
    // statements. The volume is stored under a unique number from the set, and the check of used
    // bytes against its size waits for Finish.
    bool VolumeStatement()
    {
        if (!Keys({L"fs", L"label", L"letter", L"used", L"system", L"inuse", L"cluster", L"paths", L"state", L"unique"},
                  {L"id", L"type"}))
            return false;
        const std::wstring& name = *Value(L"id");
        if (m_volumeNames.count(name)) return Fail(FormatText(L"volume '%ls' is given twice", name.c_str()));
        // At most 0xFFFF volumes, checked before a new unique number is taken.
        if (m_set.volumes.size() >= 0xFFFF) return Fail(L"too many volumes");
        static const std::pair<const wchar_t*, EDeviceType> kTypes[] = {
            {L"simple", eVolumePart}, {L"striped", eStripedVolume}, {L"spanned", eSpannedVolume},
            {L"mirrored", eMirroredVolume}, {L"raid5", eRaid5Volume}};
        SVolume volume;
        bool found = false;
        for (const auto& t : kTypes)
            if (*Value(L"type") == t.first) { volume.type = t.second; found = true; }
        if (!found) return Fail(FormatText(L"unknown volume type '%ls'", Value(L"type")->c_str()));
        if (!Facts(volume.facts, -1)) return false;
        volume.unique = m_set.NewVolumeUnique();
        volume.declared = name;
        m_volumeNames[name] = volume.unique;
        m_volumeLines[volume.unique] = m_line;
        m_set.volumes[volume.unique] = volume;
        return true;
    }

    // Adds one piece of a declared volume to the current dynamic disk. The entry takes the
    // volume's type as its kind and the volume's unique number, passes the same checks as a
    // partition in Place, and its id is added to the volume's parts.
    bool PartStatement()
    {
        if (!Keys({L"hidden"}, {L"volume", L"start", L"size"}) || !NeedDisk()) return false;
        if (!IsDynamicDrive(m_disk->type)) return Fail(L"volume parts belong on dynamic disks");
        auto it = m_volumeNames.find(*Value(L"volume"));
        if (it == m_volumeNames.end())
            return Fail(FormatText(L"volume '%ls' is not declared before", Value(L"volume")->c_str()));
        // volume refers into the set's map of volumes, whose elements stay in place as others are
        // added, so the reference holds through Place.
        SVolume& volume = m_set.volumes[it->second];
        SEntry entry;
        entry.kind = volume.type;
        entry.volume = volume.unique;
        if (!Size(L"start", entry.start) || !Size(L"size", entry.size) || !Flag(L"hidden", entry.hidden))
            return false;
        // Place has already appended the entry when the mirror check runs; a failure there fails
        // the whole parse, and Parse then clears the set.
        if (!Place(entry)) return false;
        // A mirror's halves hold the same file system, byte for byte: a half of another size
        // would let the volume show room its file system does not have once the mirror is broken.
        if (volume.type == eMirroredVolume && !volume.parts.empty())
            for (SDisk& d : m_set.disks)
                if (const SEntry* half = m_set.EntryById(d, volume.parts.front()); half && half->size != entry.size)
                    return Fail(FormatText(L"the halves of a mirrored volume have one size: %lld bytes here, %lld on "
                                           L"line %d",
                                           entry.size, half->size, m_entryLines[half->id]));
        // Place appended the entry last, so the back of the disk's entries is this part, now
        // carrying its id.
        volume.parts.push_back(m_disk->entries.back().id);
        return true;
    }

    // Handles one joined statement: it tokenizes it and dispatches on the first word, so 'logical
    // start=...' goes to PartitionStatement with eLogical.
    bool Line(int line, const std::wstring& text)
    {
        m_line = line;
        if (!Tokenize(text)) return false;
        if (m_tokens.empty()) return true;
        const std::wstring& word = m_tokens[0].key;
        if (m_tokens[0].hasValue) return Fail(L"a line starts with a statement word");
        if (word == L"disk") return DiskStatement();
        if (word == L"partition") return PartitionStatement(eBasicPrimary);
        if (word == L"extended") return PartitionStatement(eExtended);
        if (word == L"logical") return PartitionStatement(eLogical);
        if (word == L"medium") return MediumStatement();
        if (word == L"volume") return VolumeStatement();
        if (word == L"part") return PartStatement();
        return Fail(FormatText(L"unknown statement '%ls'", word.c_str()));
    }

    // Runs once after all statements. For each volume it checks the part count by type (simple 1,
    // mirrored 2, striped 2 or more, RAID-5 3 or more, spanned at least 1), checks that the parts
    // of any type but spanned lie on separate disks, and checks that used bytes fit the volume's
    // size, then normalizes the set. Volumes are visited in order of unique number, so the first
    // failing one in that order is reported.
    bool Finish()
    {
        for (auto& pair : m_set.volumes) {
            SVolume& v = pair.second;
            int line = m_volumeLines[v.unique];
            size_t n = v.parts.size();
            if (n == 0) return Fail(line, L"the volume has no parts");
            if (v.type == eVolumePart && n != 1) return Fail(line, L"a simple volume has one part");
            if (v.type == eMirroredVolume && n != 2) return Fail(line, L"a mirrored volume has two parts");
            if (v.type == eStripedVolume && n < 2) return Fail(line, L"a striped volume has at least two parts");
            if (v.type == eRaid5Volume && n < 3) return Fail(line, L"a RAID-5 volume has at least three parts");
            if (v.type != eSpannedVolume) {
                // Each part's disk is found by looking up the entry id on every disk; a disk seen
                // twice means two parts share it.
                std::set<DWORD> disksSeen;
                for (DWORD id : v.parts)
                    for (SDisk& d : m_set.disks)
                        if (m_set.EntryById(d, id) && !disksSeen.insert(d.id).second)
                            return Fail(line, L"the parts of this volume must lie on different disks");
            }
            // The size the set computes from the parts now bounds the used bytes, which Facts
            // skipped when it was given size -1.
            if (v.facts.used > m_set.VolumeSize(v)) return Fail(line, L"more bytes used than the volume's size");
        }
        m_set.NormalizeAll();
        return true;
    }
};

} // namespace

// Parses text into set and replaces its contents. On success error is empty; on failure error
// holds the first problem and set is left empty. Either way the id and volume counters go on from
// their values on entry.
bool CDiskSetParser::Parse(const std::wstring& text, CDiskSet& set, std::wstring& error)
{
    // Identities go on from where the given set's counters stand, so that an object bound
    // before a reload never takes a new entry for its old one.
    const DWORD firstId = set.nextId, firstVolume = set.nextVolume;
    set = CDiskSet();
    set.nextId = firstId;
    set.nextVolume = firstVolume;
    error.clear();
    CParser parser(set, error);
    bool ok = parser.Run(text);
    // A failed run may already have added disks, entries and identities; the set is cleared and
    // the counters restored, so a failed parse uses up no identities.
    if (!ok) {
        set = CDiskSet();
        set.nextId = firstId;
        set.nextVolume = firstVolume;
    }
    return ok;
}

// Turns file bytes into wide text. A leading FF FE marks little-endian UTF-16; anything else is
// read as UTF-8, with a leading EF BB BF mark skipped.
bool CDiskSetParser::Decode(const std::string& bytes, std::wstring& text, std::wstring& error)
{
    text.clear();
    // Bytes are capped at twice the character limit because UTF-16 takes two bytes per character;
    // Run checks the character count itself.
    if (bytes.size() > kMaxTextLength * 2) {
        error = L"the file is larger than 1 MiB";
        return false;
    }
    if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE) {
        if (bytes.size() % 2) {
            error = L"the UTF-16 file ends in half a character";
            return false;
        }
        // The bytes after the mark are taken as wchar_t units, which are two bytes on Windows,
        // hence the check for an odd byte count.
        text.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    } else {
        size_t skip = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        int length = (int)(bytes.size() - skip);
        // Empty input, or input that is only a byte-order mark, gives empty text and succeeds.
        if (length > 0) {
            // The first call, with no buffer, returns the length needed; with MB_ERR_INVALID_CHARS
            // any invalid sequence makes it return 0.
            int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data() + skip, length, nullptr, 0);
            if (n <= 0) {
                // Name the first line that does not decode.
                int line = 1;
                size_t start = skip;
                for (size_t i = skip; i <= bytes.size(); ++i) {
                    if (i == bytes.size() || bytes[i] == '\n') {
                        if (i > start &&
                            MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data() + start, (int)(i - start), nullptr, 0) <= 0)
                            break;
                        ++line;
                        start = i + 1;
                    }
                }
                error = FormatText(L"line %d: not valid UTF-8 text", line);
                return false;
            }
            text.resize(n);
            MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data() + skip, length, &text[0], n);
        }
    }
    if (text.find(L'\0') != std::wstring::npos) {
        int line = 1 + (int)std::count(text.begin(), text.begin() + text.find(L'\0'), L'\n');
        error = FormatText(L"line %d: contains a NUL character", line);
        return false;
    }
    return true;
}

// Reads a byte count: decimal digits, an optional fraction and an optional K, M, G or T suffix in
// either case, which multiplies by 1024, 1048576 and so on. '1.5G' gives 1073741824 + 5 *
// 1073741824 / 10 = 1610612736. A fraction needs a suffix, so '1.5' fails, and '.5K' and '1.K'
// fail for want of digits.
bool CDiskSetParser::ParseSize(const std::wstring& text, __int64& value)
{
    if (text.empty() || text.size() > 24) return false;
    size_t i = 0;
    unsigned long long whole = 0;
    int digits = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        whole = whole * 10 + (text[i++] - L'0');
        // Up to 19 whole digits are allowed; a twentieth ends the parse before the wrapped value
        // is used.
        if (++digits > 19) return false;
    }
    unsigned long long fraction = 0, scale = 1;
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
            // Only the first six fraction digits count and the rest are read and dropped, and the
            // division truncates: '0.3K' gives 3 * 1024 / 10 = 307.
            if (scale < 1000000) { fraction = fraction * 10 + (text[i] - L'0'); scale *= 10; }
            ++i;
        }
        if (scale == 1) return false;
    }
    if (digits == 0) return false;
    unsigned long long unit = 1;
    if (i < text.size()) {
        switch (towupper(text[i])) {
        case L'K': unit = 1ull << 10; break;
        case L'M': unit = 1ull << 20; break;
        case L'G': unit = 1ull << 30; break;
        case L'T': unit = 1ull << 40; break;
        default: return false;
        }
        ++i;
    }
    if (i != text.size()) return false;
    if (scale > 1 && unit == 1) return false;
    const unsigned long long limit = 0x7FFFFFFFFFFFFFFFull;
    // whole * unit is checked against the limit before it is computed. fraction * unit is below
    // 10^6 * 2^40 and fits, and the sum can pass the limit by less than one unit, which the next
    // check catches.
    if (whole > limit / unit) return false;
    unsigned long long result = whole * unit + fraction * unit / scale;
    if (result > limit) return false;
    value = (__int64)result;
    return true;
}
