// Document type for the toolkit paths that ask for the active document. This program has no
// documents: no CDocument object is ever made, so every such look-up finds none.
#pragma once

#include "CCmdTarget.h"

class CDocTemplate;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

protected:
    CDocTemplate* m_pDocTemplate = nullptr;
};
