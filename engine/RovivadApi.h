// Import/export switch of the disk-engine library rovivad.dll.
// The library itself is compiled with ROVIVAD_BUILD; every other module imports.
#pragma once

#if defined(ROVIVAD_BUILD)
#define ROVIVAD_API __declspec(dllexport)
#else
#define ROVIVAD_API __declspec(dllimport)
#endif
