#pragma once

#include <cstdint>

#include "engine/object/ClassBuilder.h"

/// Bit operations on 32-bit signed numbers, for scripts. Only the low five bits of a shift count.
class NumberHelper {
    BRASK_CLASS(NumberHelper)

public:
    static int BitAnd(int lValue, int rValue) { return lValue & rValue; }
    static int BitOr(int lValue, int rValue) { return lValue | rValue; }
    static int BitXor(int lValue, int rValue) { return lValue ^ rValue; }
    static int BitNot(int lValue) { return ~lValue; }
    static double BitRShift(int lValue, int rValue) { return lValue >> (rValue & 31); }
    static double BitLShift(int lValue, int rValue) {
        return static_cast<int>(static_cast<uint32_t>(lValue) << (rValue & 31));
    }
};
