// SPDX-License-Identifier: GPL-3.0-or-later
// The discriminant solver: D = b² − 4ac, its square root (through a binary double, or exact
// where a fraction D is a perfect square), and the real roots, all in one number kind chosen by
// the caller. The interface is here; how the solver works is in solver_detail.h.
#pragma once

#include "dec.h"
#include "errors.h"
#include "frc.h"
#include "nelmora_version.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <gmpxx.h>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nelmora {

/// What a number of a kind must offer the solver.
template <class N>
concept Number = requires(const N& a, const N& b, N& out, std::string& text,
                          InputProblem& problem) {
    { N::from_integer(mpz_class{}) } -> std::same_as<N>;
    { N::from_text(std::string_view{}) } -> std::same_as<N>;
    { N::read(std::string_view{}, problem) } -> std::same_as<std::optional<N>>;
    { N::read_into(std::string_view{}, out, problem) } -> std::same_as<bool>;
    { a + b } -> std::same_as<N>;
    { a - b } -> std::same_as<N>;
    { a* b } -> std::same_as<N>;
    { a / b } -> std::same_as<N>;
    { -a } -> std::same_as<N>;
    { a.square() } -> std::same_as<N>;
    { a.abs() } -> std::same_as<N>;
    { a.sign() } -> std::same_as<int>;
    { a.is_zero() } -> std::same_as<bool>;
    { a.to_double() } -> std::same_as<double>;
    { a.scaled_by_ten(std::int64_t{}) } -> std::same_as<N>;
    { a.to_string() } -> std::same_as<std::string>;
    { a.append_to(text) } -> std::same_as<void>;
};

/// A number kind as a factory: turns an unbounded integer or a text into a number of the kind.
template <Number N> struct NumberKind {
    using number = N;
    N operator()(const mpz_class& value) const { return N::from_integer(value); }
    N operator()(std::string_view text) const { return N::from_text(text); }
};

/// The two kinds callers pass as `func`: kind::Dec (28-digit decimal) or kind::Frc (fractions).
namespace kind {
inline constexpr NumberKind<nelmora::Dec> Dec{};
inline constexpr NumberKind<nelmora::Frc> Frc{};
} // namespace kind

/// The full result of one solve.
template <Number N> struct DiscrResult {
    N discr;                ///< b² − 4ac
    std::optional<N> Dsqrt; ///< √D, absent when D < 0
    std::vector<N> Xs;      ///< (x₁, x₂) when D > 0, (x) when D = 0, none when D < 0
};

/// Passed as the last argument to ask discriminant() for the whole DiscrResult.
inline constexpr struct FullOutput {
} full_output{};

/// A coefficient as a caller holds it: an integer (the window) or a text (the console).
template <class T>
concept Coefficient = std::same_as<T, mpz_class> || std::convertible_to<T, std::string_view>;

/// The three coefficients of one equation in one kind, read and found to make a quadratic.
template <Number N> struct Coefficients { N a, b, c; };

/// Reads a, b and c into the kind, in that order, and checks that they make a quadratic, all
/// without throwing: the numbers, or the first thing typed wrong (a text that is no number, a
/// zero denominator, a = 0, an a so small that 2a is 0 in the decimal kind).
/// read_coefficients("0", "1", "2", kind::Dec) holds InputProblem::not_quadratic.
template <Number N, Coefficient A, Coefficient B, Coefficient C>
std::variant<Coefficients<N>, InputFailure> read_coefficients(const A& a_in, const B& b_in,
                                                              const C& c_in, NumberKind<N> func);

/// Solves a·x² + b·x + c = 0 for coefficients that read_coefficients accepted, into `res`, whose
/// earlier contents are all replaced: a caller that solves line after line keeps one result and
/// its room for the roots.
template <Number N> void discriminant(const Coefficients<N>& k, DiscrResult<N>& res);
/// The same, as a result of its own.
template <Number N> DiscrResult<N> discriminant(const Coefficients<N>& k, FullOutput);
/// Solves a·x² + b·x + c = 0: discriminant("1", "-5", "6", kind::Dec, full_output). What is typed
/// wrong throws: a text that is no number ConversionError, a zero denominator ArithmeticError
/// (division by zero), a = 0 InputError.
template <Number N, Coefficient A, Coefficient B, Coefficient C>
DiscrResult<N> discriminant(const A& a, const B& b, const C& c, NumberKind<N> func, FullOutput);
/// The roots alone: discriminant("1", "-5", "6") gives (3.0, 2.0).
template <Number N = Dec, Coefficient A, Coefficient B, Coefficient C>
std::vector<N> discriminant(const A& a, const B& b, const C& c, NumberKind<N> func = {});

/// Which coefficient, a, b or c (0, 1 or 2), is the first infinity or NaN; nothing where all three
/// are finite, as fractions always are. Such a line has no exact value: the window refuses it,
/// and the console answers it with the invalid operation foreseen_invalid names.
/// first_special of 1, Infinity, NaN is 1.
inline std::optional<std::size_t> first_special(const Coefficients<Frc>& k);
inline std::optional<std::size_t> first_special(const Coefficients<Dec>& k);

/// The invalid operation that working out D = b² − 4ac and the roots is certain to meet for
/// coefficients with an infinity or a NaN among them, found from their kinds alone, so that such
/// a line is answered without an exception: 1, Infinity, Infinity meets Infinity − Infinity.
/// Nothing where a finite exponent lies beyond ±foreseen_exponent_limit, within which b² and 4ac
/// cannot overflow: the arithmetic then says which comes first.
inline constexpr std::int64_t foreseen_exponent_limit = 200'000;

inline std::optional<ArithmeticError::Operation> foreseen_invalid(const Coefficients<Frc>& k);
inline std::optional<ArithmeticError::Operation> foreseen_invalid(const Coefficients<Dec>& k);

/// A decimal typed with an exponent far beyond the decimal range would expand into a power of
/// ten of millions of digits: such a coefficient has no exact value worth working with.
inline constexpr std::int64_t exact_exponent_limit = 2'000'000;

/// The exact rational a coefficient stands for; nothing for an infinity, a NaN or a decimal
/// whose exponent lies beyond ±exact_exponent_limit.
inline std::optional<mpq_class> exact_value(const Frc& x);
inline std::optional<mpq_class> exact_value(const Dec& x);

} // namespace nelmora

#include "solver_detail.h"
