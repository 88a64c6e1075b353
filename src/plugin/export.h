#pragma once
// Marks a function the plug-in exports to its host (C linkage, default visibility).
#define ORBEX_EXPORT extern "C" __attribute__((visibility("default")))
