// The tables of text twins the console looks texts up in: every subsystem's
// English table (cli/TextTables.cpp lists them).
#pragma once

#include <vector>

#include "platform/TextTwin.h"

const std::vector<TextTwinTable>& AllTextTwins();
