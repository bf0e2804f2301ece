// Umbrella header of the frame work: code that uses the frame work includes this one header.
// Every frame-work header is listed here.
#pragma once

#include "FrameworkDefs.h"
#include "FrameworkResources.h"
#include "CRuntimeClass.h"
#include "CObject.h"
#include "CException.h"
#include "CString.h"
#include "CStringA.h"
#include "CSize.h"
#include "CPoint.h"
#include "CRect.h"
#include "CSyncObject.h"
#include "CCriticalSection.h"
#include "CEvent.h"
#include "CSingleLock.h"
#include "CNoTrackObject.h"
#include "CThreadLocalObject.h"
#include "AfxThreadState.h"
#include "COleDateTime.h"
#include "COleVariant.h"
