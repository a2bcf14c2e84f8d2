#pragma once
// One row of a result store, as readers get it: a copy, free to keep and to
// hand to another thread.
#include "processing/ResultFields.h"

#include <cstdint>

struct ResultRow
{
    std::uint32_t key = 0;    // the key formula's CRC-32 of the row's unique fields
    std::uint32_t pageId = 0; // the queue item of the page the result was found on; 0 none
    ResultFields fields;      // one text per field of the store; the link field's is empty
};
