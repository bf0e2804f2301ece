/*
 * Hands the runtime records of the eight listed classes, window, frame, mini-frame, list view,
 * menu, image list and the two string collections, to AfxClassInit, one at a time in list order.
 */
#include "CRuntimeClass.h"

#include "CMenu.h"
#include "CMiniFrameWnd.h"
#include "CObject.h"
#include "CStringArray.h"
#include "CStringList.h"
#include "CWnd.h"
#include "CFrameWnd.h"
#include "CImageList.h"
#include "CListView.h"

void AFXAPI AfxRegisterFrameworkClasses()
{
    CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CWnd),         RUNTIME_CLASS(CFrameWnd),   RUNTIME_CLASS(CMiniFrameWnd),
        RUNTIME_CLASS(CListView),    RUNTIME_CLASS(CMenu),       RUNTIME_CLASS(CImageList),
        RUNTIME_CLASS(CStringArray), RUNTIME_CLASS(CStringList),
    };
    for (CRuntimeClass* runtimeClass : classes)
        AfxClassInit(runtimeClass);
}
