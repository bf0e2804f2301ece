// CTKPControl: its texts: caption, shortcut, tooltip and description, the prompt string a command
// id loads, and the command ids a submenu text or an action may carry.
#include "CTKPControl.h"
#include "CTKPControlAction.h"
#include "CTKPResourceManager.h"

CString CTKPControl::GetCaption() const
{
    if (!m_strCustomCaption.IsEmpty())
        return m_strCustomCaption;
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    return m_pAction != nullptr ? m_pAction->GetCaption() : CString();
}

CString CTKPControl::GetDescription() const
{
    if (!m_strDescriptionText.IsEmpty())
        return m_strDescriptionText;
    return m_pAction != nullptr ? m_pAction->GetDescription() : CString();
}

CString CTKPControl::GetTooltip() const
{
    if (!m_strTooltipText.IsEmpty())
        return m_strTooltipText;
    return m_pAction != nullptr ? m_pAction->GetTooltip() : CString();
}

CString CTKPControl::GetShortcutText() const
{
    if (!m_strShortcutText.IsEmpty())
        return m_strShortcutText;
    if (!m_strShortcutTextAuto.IsEmpty())
        return m_strShortcutTextAuto;
    return m_pAction != nullptr ? m_pAction->GetShortcutText() : CString();
}

void CTKPControl::SetCaption(LPCWSTR caption)
{
    CString text(caption != nullptr ? caption : L"");
    CString shortcut;
    int tab = text.Find(L'\t');
    if (tab >= 0) {
        shortcut = text.Mid(tab + 1);
        text = text.Left(tab);
    }
    if (shortcut != m_strShortcutTextAuto) {
        m_strShortcutTextAuto = shortcut;
        MarkLayoutChanged();
    }
    if (text != m_strCaption) {
        m_strCaption = text;
        MarkLayoutChanged();
    }
}

void CTKPControl::SetCustomCaption(LPCWSTR caption)
{
    CString text(caption != nullptr ? caption : L"");
    if (text == m_strCustomCaption)
        return;
    m_strCustomCaption = text;
    MarkLayoutChanged();
}

void CTKPControl::LoadCaption(UINT stringId)
{
    CString text;
    if (GetThreadResourceManager()->LoadString(&text, stringId))
        SetCaption(text);
}

void CTKPControl::SetID(int id)
{
    if (id == m_nId)
        return;
    CString prompt;
    if (id > 0 && GetThreadResourceManager()->LoadString(&prompt, static_cast<UINT>(id)))
        SetPrompt(prompt);
    m_nId = id;
}

void CTKPControl::SetPrompt(LPCWSTR prompt)
{
    CString text(prompt != nullptr ? prompt : L"");
    if (text.IsEmpty())
        return;
    int first = text.Find(L'\n');
    if (first < 0) {
        m_strDescriptionText = text;
        m_strTooltipText = text;
    } else {
        m_strDescriptionText = text.Left(first);
        CString rest = text.Mid(first + 1);
        int second = rest.Find(L'\n');
        m_strTooltipText = second < 0 ? rest : rest.Left(second);
        if (m_strCaption.IsEmpty() && second >= 0) {
            SetCaption(rest.Mid(second + 1));
            return;
        }
    }
    if (m_strCaption.IsEmpty())
        SetCaption(m_strTooltipText);
}

int CTKPControl::ParseSubmenuCommandId(const CString& text, CString* caption)
{
    // The number is read only when it is all the text after the tab, in the range of command
    // ids; anything else (a shortcut text, a signed or oversized number) is no id.
    int tab = text.Find(L'\t');
    if (tab < 1)
        return 0;
    CString number = text.Mid(tab + 1);
    const int kMaxDigits = 10;
    if (number.IsEmpty() || number.GetLength() > kMaxDigits)
        return 0;
    unsigned long long value = 0;
    for (int i = 0; i < number.GetLength(); ++i) {
        WCHAR ch = number[i];
        if (ch < L'0' || ch > L'9')
            return 0;
        value = value * 10 + static_cast<unsigned>(ch - L'0');
    }
    if (value == 0 || value > static_cast<unsigned long long>(kMaxCommandId))
        return 0;
    if (caption != nullptr)
        *caption = text.Left(tab);
    return static_cast<int>(value);
}

BOOL CTKPControl::IsActionIdAllowed(int id)
{
    const int kToolkitFirst = 9100, kToolkitLast = 9299;
    const int kSpecialFirst = 35000, kSpecialLast = 35003;
    if (id <= 0 || id > kMaxCommandId)
        return FALSE;
    if (id >= kToolkitFirst && id <= kToolkitLast)
        return FALSE;
    return id < kSpecialFirst || id > kSpecialLast;
}
