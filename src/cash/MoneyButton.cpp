#include "cash/MoneyButton.h"
