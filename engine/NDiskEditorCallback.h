// Callback interface of the engine's sector work (resize and move of partitions), called on
// the operation's thread. Progress answers non-zero to go on, 0 to stop (the partition is
// left as it was). Prompt asks what to do about a problem on the way:
//   ePromptReadError (a sector could not be read) and ePromptLocked (the volume could not be
//   locked); answers eRetry repeats the step, eContinue skips it, eAbort and eCancel stop
//   the operation.
#pragma once

namespace NDiskEditor {

enum EPromptReason { ePromptReadError = 0, ePromptLocked = 1 };
enum EPromptAnswer { eAbort = 0, eRetry = 1, eContinue = 2, eCancel = 3 };

class CCallback {
public:
    virtual ~CCallback() {}
    virtual int Progress(__int64 done, __int64 total) { (void)done; (void)total; return 1; }
    virtual EPromptAnswer Prompt(EPromptReason reason) { (void)reason; return eCancel; }
};

} // namespace NDiskEditor
