#pragma once
// A month's income tax by a monthly table: the 2011 table in the
// calculator's own arithmetic, and the table of the 2018 law in force from
// October to December 2018.

namespace paylog {

// The monthly income tax by the 2011 table (3500 allowance, seven brackets),
// not rounded. 0 when gross minus insurance does not exceed the allowance,
// which includes an undefined (NaN) gross.
double incomeTaxFor(double gross, double insurance);

// The monthly income tax of October to December 2018: the monthly table of
// the 2018 law on the pay above the 5,000 allowance, the housing fund and
// the social insurance, worked out exactly on the amounts as shown and
// rounded to the cent. 0 when nothing is above the allowance and for an
// undefined gross; the undefined number when another amount cannot be
// taxed exactly (see Money::ofShown).
double incomeTax2018For(double gross, double housingFund, double socialInsurance);

}  // namespace paylog
