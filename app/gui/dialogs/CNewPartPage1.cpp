/*
 * Builds the plain-form welcome page and stores the disk variant it is given.
 */
#include "CNewPartPage1.h"

CNewPartPage1::CNewPartPage1(int nDiskVariant) : CSkinnedPage(IDD, IDC_WELCOME_TITLE, FORM_PLAIN), m_nDiskVariant(nDiskVariant) {}
