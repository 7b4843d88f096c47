// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots of a quadratic with rational coefficients, p ± q√m with m square-free, and
// what is read off them: their decimals to any number of digits, their texts for people and for
// LaTeX, and the steps of a working. Everything there is exact: fractions and integer square
// roots from GMP, never a binary double.
#pragma once

#include "exact_roots_record.h"
#include "root_texts.h"
#include "square_factors.h"
#include "surd_decimals.h"
#include "working_steps.h"
