// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"
