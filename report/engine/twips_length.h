// A report length kept twice, in the report's metric and in twips, with
// the twips value the master: a read converts the stored value to twips
// and, when that no longer matches (the report's metric changed since),
// recomputes the value in the metric from the twips.
#pragma once

namespace vorn {

// The conversions of the report that holds the length (its container's
// ConvertX or ConvertY), and its metric.
struct LengthConversion {
  virtual ~LengthConversion() = default;
  virtual double Convert(int fromMetric, int toMetric, double value) = 0;
  virtual int Metric() = 0;
};

struct TwipsLength {
  double value = 0;  // in the report's metric
  double twips = 0;

  double Read(LengthConversion& units) {
    const int m = units.Metric();
    if (units.Convert(m, 1, value) != twips) value = units.Convert(1, m, twips);
    return value;
  }
  // Stores a value given in the report's metric; the twips, limited to
  // `maxTwips` (when above 0), decide the value kept.
  void Write(LengthConversion& units, double v, double maxTwips = 0) {
    const int m = units.Metric();
    twips = units.Convert(m, 1, v);
    if (maxTwips > 0 && twips > maxTwips) twips = maxTwips;
    value = units.Convert(1, m, twips);
  }
  void WriteTwips(LengthConversion& units, double t) {
    twips = t;
    value = units.Convert(1, units.Metric(), t);
  }
};

}  // namespace vorn
