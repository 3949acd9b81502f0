#pragma once

// The simulation's own elementary functions. The C libraries of the desktop and of the browser
// round sinf, cosf, atan2f and their kin differently on a small share of arguments, so a run that
// used them would end in other bits on another build. These are computed from IEEE additions,
// multiplications, divisions and square roots alone (exact the same everywhere) in double
// precision, so the float results are correctly rounded but for a few in a billion arguments and
// the same bits on every build. Only drawing code that never feeds the simulation may call the
// library's own (tools/check-maths.sh keeps the rest away from them).
//
// The double forms serve sound synthesis; they are good to a few units in the last place (pow's
// error grows with |y * log x|, up to about 1e-13 relative near the range's ends).
namespace eng::math {

float sin(float radians);
float cos(float radians);
float tan(float radians);
// Both at once, from one reduction of the angle: the same bits as sin and cos.
void sincos(float radians, float& s, float& c);
float asin(float x);
float acos(float x);
float atan(float x);
float atan2(float y, float x);
float exp(float x);
float exp2(float x);
float log(float x);
float pow(float x, float y);
float hypot(float x, float y);

double sin(double radians);
double cos(double radians);
double tan(double radians);
double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);
double exp(double x);
double exp2(double x);
double log(double x);
double pow(double x, double y);

}  // namespace eng::math
