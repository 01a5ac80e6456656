/*
 * Builds the triple on top of the pair: the three-member class derives from the two-member
 * specialization and extends its text and hash with the third member. The void default of T3 is
 * what makes Tuple<A, B> select the pair.
 */
#pragma once
// A small pair or triple of values with a text form joined by "|". Equality
// stays identity (compare addresses); the hash mixes the members' hashes.

#include "framework/util/InvariantText.h"

#include <functional>
#include <string>

template <class T1, class T2, class T3 = void>
class Tuple;

template <class T1, class T2>
class Tuple<T1, T2, void> {
public:
    static constexpr char SEPARATOR = '|';

    Tuple(T1 first, T2 second) : first(std::move(first)), second(std::move(second)) {}
    static Tuple Create(T1 first, T2 second) { return Tuple(std::move(first), std::move(second)); }

    T1& First() { return first; }
    const T1& First() const { return first; }
    T2& Second() { return second; }
    const T2& Second() const { return second; }

    std::string ToString() const
    {
        return Orvel::InvariantText::Of(first) + SEPARATOR + Orvel::InvariantText::Of(second);
    }
    // XOR ignores order, so the pairs (1, 2) and (2, 1) hash alike, and two equal members of one
    // type give 0.
    std::size_t GetHashCode() const { return std::hash<T1>{}(first) ^ std::hash<T2>{}(second); }

    T1 first;
    T2 second;
};

template <class T1, class T2, class T3>
class Tuple : public Tuple<T1, T2, void> {
public:
    Tuple(T1 first, T2 second, T3 third) : Tuple<T1, T2, void>(std::move(first), std::move(second)), third(std::move(third))
    {
    }
    static Tuple Creat(T1 one, T2 two, T3 three) { return Tuple(std::move(one), std::move(two), std::move(three)); }

    T3& Third() { return third; }
    const T3& Third() const { return third; }

    // Hides the pair's version rather than overriding it: called through a reference to the pair,
    // a triple prints only two members.
    std::string ToString() const
    {
        return Tuple<T1, T2, void>::ToString() + Tuple<T1, T2, void>::SEPARATOR + Orvel::InvariantText::Of(third);
    }
    std::size_t GetHashCode() const { return Tuple<T1, T2, void>::GetHashCode() ^ std::hash<T3>{}(third); }

    T3 third;
};
