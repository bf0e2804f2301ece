#pragma once
#include "CScopeExit.h"
#include "CWorkerGraveyard.h"
#include "tCEntryContainer.h"

#include <vector>

namespace hvdv {

// Brings the view's drive rows in line with the engine after a rescan. makeRow(index) builds
// a candidate row for drive index (null: no row for that kind); layOut(row) refreshes and
// places a row that is going to be shown. The old row is asked (row->Match(candidate)), so a
// row busy with a conversion survives while its disk changes kind; a kept row is re-bound to the
// candidate's drive number. Rows left over are destroyed (deferred while still in use).
// Runs on the user-interface thread, under the view's row lock.
template <class TRow, class MakeRow, class LayOut>
void ReconcileRows(tCEntryContainer<TRow>& rows, int driveCount, MakeRow&& makeRow, LayOut&& layOut)
{
    CWorkerGraveyard::Reap();
    std::vector<TRow*> current;
    while (!rows.empty())
        current.push_back(rows.Release(0));
    std::vector<TRow*> next;
    // Nothing may leak or vanish half-way: the rows seen so far and the old ones stay owned.
    CScopeExit keepRowsOnFailure([&rows, &next, &current] {
        for (TRow* row : next)
            rows.Append(row);
        for (TRow* row : current)
            if (row)
                rows.Append(row);
    });
    for (int index = 0; index < driveCount; ++index) {
        TRow* candidate = makeRow(index);
        if (!candidate)
            continue;
        TRow* row = candidate;
        for (TRow*& slot : current) {
            if (slot && slot->Match(candidate)) {
                const int number = candidate->GetNumber();
                rows.Destroy(candidate);
                row = slot;
                slot = nullptr;
                row->Rebind(number);
                break;
            }
        }
        next.push_back(row);
        layOut(row);
    }
    keepRowsOnFailure.Dismiss();
    for (TRow*& row : current)
        if (row)
            rows.Destroy(row);
    rows.Replace(next);
}

} // namespace hvdv
