// SPDX-License-Identifier: GPL-3.0-or-later
// A centred line edit's placeholder, shown while the field is empty whether or not it has the
// keyboard focus: Qt hides a centred field's placeholder while it has the focus, and the
// coefficient field has it from the start, so that a new user would see an empty, unlabelled
// box.
#pragma once

class QLineEdit;

namespace tarvexa {

/// Keeps `field`'s placeholder in sight while the field is empty and has the focus, where Qt
/// itself leaves it out; elsewhere Qt draws it as ever.
void keep_placeholder_in_sight(QLineEdit* field);

} // namespace tarvexa
