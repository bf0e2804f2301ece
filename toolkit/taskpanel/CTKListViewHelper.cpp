/*
 * Runtime class information for the helper, derived from CListView.
 */
#include "CTKListViewHelper.h"

IMPLEMENT_DYNAMIC(CTKListViewHelper, CListView)
