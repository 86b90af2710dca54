#pragma once

#include "engine/host/Host.h"

namespace bench {

/// The bench's drawing size: the 3D pass of a 750 x 1624 window at 0.8, as on phones.
constexpr int Width = 600;
constexpr int Height = 1299;

/// The one off-screen host every benchmark draws through; it lives for the whole run.
engine::Host& TheHost();

}  // namespace bench
