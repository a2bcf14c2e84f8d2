#pragma once
// Wizard page 4: the country filter's queue side (document zone, character
// set, language, keywords). Next needs some test of the filter switched on
// and every switched-on queue test with a list; Back is never refused.
#include "config/wizard/WP_CountryFilter.h"

class WP_CountryQueue : public WP_CountryFilter
{
public:
    WP_CountryQueue();
};
