#pragma once
// Wizard page 3: the country filter's e-mail side (address zone, document
// zone, keywords, character set, language); it refuses to be left while a
// switched-on test has an empty list.
#include "config/wizard/WP_CountryFilter.h"

class WP_CountryEmails : public WP_CountryFilter
{
public:
    WP_CountryEmails();
};
