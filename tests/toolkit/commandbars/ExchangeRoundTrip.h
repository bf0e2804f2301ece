#pragma once
// Stores a control's properties into an archive and loads them into another control, as a saved
// command-bar state carries them.
#include "CMemFile.h"
#include "CArchive.h"
#include "CTKPPropExchangeArchive.h"

template <typename Control> void ExchangeRoundTrip(Control& source, Control& loaded)
{
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        CTKPPropExchangeArchive px(store);
        source.ExchangeProperties(&px);
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    CTKPPropExchangeArchive px(load);
    loaded.ExchangeProperties(&px);
}
