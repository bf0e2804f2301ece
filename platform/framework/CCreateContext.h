// What a frame hands to the views it creates: the class of the new view and the document,
// template and frame it belongs to. This program has no documents, so only the view class and
// the frames are ever set; a null context means "no context" to CSplitterWnd::CreateView.
#pragma once

#include "FrameworkDefs.h"

struct CRuntimeClass;
class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;

struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
