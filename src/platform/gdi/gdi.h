#pragma once
// The drawing system: everything a window layer or a control draws with.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/compositor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
