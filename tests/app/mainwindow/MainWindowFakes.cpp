// The fakes' meta-objects are generated from their header.
#include "MainWindowFakes.h"
