#pragma once
// The value texts of the adjustment and denoise rows, apart from the widgets.
#include <QString>

namespace zafolvi::ui {

// Two decimals with a point whatever the system language: "1.50".
QString testoRegolazione(double valore);
// The strength 0…1 as a whole number 0…100, halves away from zero, no
// percent sign: 0.125 → "13". A value that is no number shows no digits.
QString testoDenoise(double valore);

}  // namespace zafolvi::ui
