#pragma once
// How many parsing workers may run beside a number of download slots: twice
// the slots, or the user's own figure when "CustomPTLimit" is on and it is
// above 0. The core applies it; the monitor scales its graph by it.
int ParsingThreadLimit(int slots);
