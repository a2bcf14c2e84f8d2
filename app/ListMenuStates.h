#pragma once
// Which list commands may be chosen, from the active list and how many of
// its rows are selected: the queue's menu wants one row for the commands on a
// link, its domain or its folder and some rows for the commands on the
// selection; the result stores' menu likewise, and disables the queue's
// domain and folder variants of the ribbon. The error-group commands of the
// queue stay enabled. UI thread.
#include "app/ListMenus.h"

class CCommandStateTable;

void ApplyListMenuStates(ListMenu menu, int selectedRows, CCommandStateTable& commands);
