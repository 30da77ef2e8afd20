#pragma once

// The row types of the per-farm tables (JapanTable, ZimbabweTable, EdoTable). One table per farm
// holds every number and picture name of its coins and factories; the families share code.

// How a coin counter counts a coin of this type when it comes to rest.
enum class CountRule {
    Merges,      // counts up; a full group of mergeSize becomes one coin of mergeResult
    CountsOnly,  // counts up to countLimit (0: no limit) and never merges
    Special,     // counted by countupSpecial with its pair's rules, not by countup
};

struct CoinRow {
    long long value;  // 0 for a coin whose value is given at creation
    const char* flightPicture;
    const char* landedPicture;
    CountRule rule;
    int mergeSize;    // what maxCount answers
    int mergeResult;  // -1: none
    // Japan's Adamantite merges differently once every factory is owned; elsewhere the same.
    int fullMergeSize;
    int fullMergeResult;
    int countLimit;
};

constexpr CoinRow mergingCoin(long long value, const char* flight, const char* landed,
                              int mergeSize, int result) {
    return {value, flight, landed, CountRule::Merges, mergeSize, result, mergeSize, result, 0};
}

constexpr CoinRow countedCoin(long long value, const char* flight, const char* landed,
                              int mergeSize, int countLimit) {
    return {value, flight, landed, CountRule::CountsOnly, mergeSize, -1, mergeSize, -1, countLimit};
}

constexpr CoinRow specialCoin(long long value, const char* flight, const char* landed,
                              int mergeSize, int result) {
    return {value, flight, landed, CountRule::Special, mergeSize, result, mergeSize, result, 0};
}

struct FactoryRow {
    int coin;  // the coin type made
    long long firstPrice;
    int maxLine;
};

// Two neighbouring types whose coins merge in more ways than a plain group (Zimbabwe, Edo).
struct SpecialPair {
    int low;
    int high;
    int doubleResult;  // a double merge of lowInDouble low and highInDouble high coins
    int lowInDouble;
    int highInDouble;
    int jumpResult;  // a jump merge of jumpSize high coins
    int jumpSize;
};
