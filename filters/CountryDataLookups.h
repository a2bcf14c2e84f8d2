#pragma once
// Makes page decoding and the queue views ask the country data: a page's
// charset label finds its code page there (the built-in label table answers
// until the data is loaded), and a code page names its character-set group.
// Called once at start-up by the program and by headless runs.
void InstallCountryDataLookups();
