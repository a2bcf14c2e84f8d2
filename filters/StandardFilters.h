#pragma once
// The named result filters of the e-mail and fax schemes: "CountryFilter",
// "FAXFilter" and "FilterEmailSyntax", registered after every reading of the
// schemes. A name already registered keeps the object it has, so a second
// reading leaves one of each.
void RegisterStandardFilters();
