#include "CNewPartPage1.h"

CNewPartPage1::CNewPartPage1(int nDiskVariant) : CSkinnedPage(IDD, 1051, FORM_PLAIN), m_nDiskVariant(nDiskVariant) {}
