/*
 * Builds wizard page 3 from the shared country-filter page, with the five e-mail tests as tabs and
 * as leave-time checks, in the same order.
 */
#include "config/wizard/WP_CountryEmails.h"

WP_CountryEmails::WP_CountryEmails()
    : WP_CountryFilter(PAGE_KIND{{0, 1, 4, 2, 3},
                                 {0, 1, 4, 2, 3},
                                 false,
                                 false,
                                 166,
                                 L"project_filter_result_email_by_lang.htm"})
{
}
