#pragma once
// CTKPRibbonControlSystemRecentFileList: the caption of the recent-file list in the system popup.
// Whenever the popup lays its controls out it replaces the items after it with one item per
// recent file (numbered captions, the full path as tooltip, ids from the first recent-file
// command on); in customize mode it shows only itself. The files come from the application
// through a file source it sets.
#include "CTKPRibbonControlSystemPopupBarListCaption.h"

class CTKPRibbonControlSystemRecentFileList : public CTKPRibbonControlSystemPopupBarListCaption {
    DECLARE_SERIAL(CTKPRibbonControlSystemRecentFileList)
public:
    // The application's recent files in order; an empty path ends the list.
    class CFileSource {
    public:
        virtual ~CFileSource() = default;
        virtual int GetCount() const = 0;
        virtual CString GetPath(int index) const = 0;
        // The name shown for the file (its title).
        virtual CString GetDisplayName(int index) const = 0;
    };

    CTKPRibbonControlSystemRecentFileList();
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    // The source is not owned and must outlive the control's use.
    void SetFileSource(const CFileSource* source, int firstId = kFirstRecentFileId);

    static constexpr int kFirstRecentFileId = 57616;
    static constexpr DWORD kItemFlags = 72;
    static constexpr int kMaxTitleLength = 260;

private:
    const CFileSource* m_pSource = nullptr;
    int m_nFirstId = kFirstRecentFileId;
};
