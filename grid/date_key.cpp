#include "grid/date_key.h"

#include <array>
#include <cctype>

namespace kinscope {
namespace {

// The words of a date, upper-cased, at most a few of them: every readable form has fewer.
class Words
{
public:
    explicit Words(TextView text)
    {
        std::size_t i = 0;
        while (i < text.size() && m_count < m_words.size()) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            const std::size_t start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                ++i;
            if (i > start)
                m_words[m_count++] = text.substr(start, i - start);
        }
        m_more = i < text.size();
    }

    std::size_t count() const { return m_count; }
    TextView operator[](std::size_t i) const { return i < m_count ? m_words[i] : TextView{}; }
    // Text beyond the words kept: too long to be a date.
    bool overflowed() const { return m_more; }

private:
    std::array<TextView, 8> m_words{};
    std::size_t m_count = 0;
    bool m_more = false;
};

bool sameLetters(TextView word, TextView upper)
{
    if (word.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(word[i])) != upper[i])
            return false;
    }
    return true;
}

bool isAnyOf(TextView word, std::initializer_list<TextView> choices)
{
    for (const TextView choice : choices) {
        if (sameLetters(word, choice))
            return true;
    }
    return false;
}

int monthOf(TextView word)
{
    static constexpr std::array<TextView, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        if (sameLetters(word, kMonths[m]))
            return static_cast<int>(m) + 1;
    }
    return 0;
}

std::optional<int> numberOf(TextView word, std::size_t maxDigits)
{
    if (word.empty() || word.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A year, or a dual year such as 1731/32 by its first part.
std::optional<int> yearOf(TextView word)
{
    const auto slash = word.find('/');
    if (slash != TextView::npos) {
        const auto second = numberOf(word.substr(slash + 1), 2);
        if (!second)
            return std::nullopt;
        word = word.substr(0, slash);
    }
    return numberOf(word, 4);
}

// The date that the words from `first` on begin with: [[day] month] year. Returns the key and
// how many words it took.
std::optional<std::int64_t> plainDate(const Words& words, std::size_t first, std::size_t* used)
{
    const auto make = [](int year, int month, int day) {
        return (std::int64_t{year} * 100 + month) * 100 + day;
    };
    if (const auto day = numberOf(words[first], 2)) {
        const int month = monthOf(words[first + 1]);
        const auto year = yearOf(words[first + 2]);
        if (month && year && *day >= 1 && *day <= 31) {
            *used = 3;
            return make(*year, month, *day);
        }
    }
    if (const int month = monthOf(words[first])) {
        if (const auto year = yearOf(words[first + 1])) {
            *used = 2;
            return make(*year, month, 0);
        }
        return std::nullopt;
    }
    if (const auto year = yearOf(words[first])) {
        *used = 1;
        return make(*year, 0, 0);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> dateSortKey(TextView cell)
{
    const Words words(cell);
    if (words.count() == 0 || words.overflowed())
        return std::nullopt;
    std::size_t at = 0;
    const bool ranged = isAnyOf(words[0], {"BET", "FROM"});
    const bool interpreted = sameLetters(words[0], "INT");
    if (ranged || interpreted || isAnyOf(words[0], {"ABT", "CAL", "EST", "BEF", "AFT", "TO"}))
        at = 1;
    std::size_t used = 0;
    const auto key = plainDate(words, at, &used);
    if (!key)
        return std::nullopt;
    const std::size_t next = at + used;
    // What may follow the first date: the second date of a range, or the phrase of INT.
    if (next == words.count())
        return key;
    if (ranged && isAnyOf(words[next], {"AND", "TO"}))
        return key;
    if (interpreted && words[next].starts_with('('))
        return key;
    return std::nullopt;
}

} // namespace kinscope
