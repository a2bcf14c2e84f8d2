/*
 * Builds the country filter's queue page by handing the shared filter base a fixed page
 * description and its help topic.
 */
#include "config/wizard/WP_CountryQueue.h"

WP_CountryQueue::WP_CountryQueue()
    : WP_CountryFilter(PAGE_KIND{{5, 6, 7, 8},
                                 {5, 8, 6, 7},
                                 true,
                                 true,
                                 171,
                                 L"project_filter_queue_by_lang.htm"})
{
}
