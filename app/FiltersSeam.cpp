/*
 * Registers no filters yet; the call returns at once.
 */
#include "app/FiltersSeam.h"

void RegisterLinkFilters() {}
