#pragma once
// The text conversions live in the lowest layer, which needs them too; the
// layers above reach them under this name as well.
#include "platform/TextCodec.h"
