#pragma once
#include "ReconcileEntries.h"

namespace hvdv {

// Brings the view's drive rows in line with the engine after a rescan. makeRow(index) builds
// a candidate row for drive index (null: no row for that kind); layOut(row) refreshes and
// places a row that is going to be shown. The old row is asked (row->Match(candidate)), so a
// row busy with a conversion survives while its disk changes kind; a kept row is re-bound to the
// candidate's drive number. Rows left over are destroyed (deferred while still in use); no
// vanished row is kept. Runs on the user-interface thread, under the view's row lock.
template <class TRow, class MakeRow, class LayOut>
void ReconcileRows(tCEntryContainer<TRow>& rows, int driveCount, MakeRow&& makeRow, LayOut&& layOut)
{
    struct Rules {
        int count;
        MakeRow& make;
        LayOut& place;
        bool HasIndex(int index) const { return index < count; }
        TRow* MakeCandidate(int index) { return make(index); }
        bool Matches(TRow* row, TRow* candidate) { return row->Match(candidate); }
        void Keep(TRow* row, TRow* candidate, int) { row->Rebind(candidate->GetNumber()); }
        void Place(TRow* row) { place(row); }
        bool Survives(TRow*) { return false; }
    } rules{driveCount, makeRow, layOut};
    ReconcileEntries(rows, rules);
}

} // namespace hvdv
