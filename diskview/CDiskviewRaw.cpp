#include "CDiskviewRaw.h"

CDiskviewRaw::CDiskviewRaw(int number) : tCRaw(hvdv::eRawDrive, number) {}

CDiskviewRaw::~CDiskviewRaw() = default;
