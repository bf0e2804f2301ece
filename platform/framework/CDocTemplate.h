// Document-template type for the toolkit's active-template look-ups; this program has none.
#pragma once

#include "CCmdTarget.h"

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate() = default;
};
