#pragma once
// Screen slots of banners and MRECs. A slot's number is its index in a
// screen's banner or MREC list. The build's settings name them too, so the
// type lives with them; this header is the advertising vocabulary's door to it.

#include "sdk/services/startup/quorbel_positions.h"
