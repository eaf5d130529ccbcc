// 3x3 float matrix, row-major: element k is row k / 3, column k % 3.
#pragma once

struct enMatrix33 {
    float m[9];

    /// true with the inverse in out, or false with the adjugate in out when |det| <= 1e-6. out may be m.
    static bool tryInverse(const enMatrix33& m, enMatrix33& out);
    /// The inverse, or nine zeros when m is singular. out may be m.
    static void inverse(const enMatrix33& m, enMatrix33& out);
};

/// out = transpose of m. out may be m.
void transposeMatrix3(enMatrix33& out, const enMatrix33& m);
