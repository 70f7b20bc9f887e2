/*
 * Answers the time from a replaceable function, or from the system clock while that is empty.
 */
#include "platform/Now.h"

#include <utility>

namespace vexlo {

std::function<QDateTime()>& Now::source()
{
    static std::function<QDateTime()> current;
    return current;
}

QDateTime Now::current()
{
    const auto& s = source();
    return s ? s() : QDateTime::currentDateTime();
}

// Saving the former function lets overrides nest, provided they end in reverse order.
Now::Override::Override(std::function<QDateTime()> replacement) : previous_(std::move(source()))
{
    source() = std::move(replacement);
}

Now::Override::Override(const QDateTime& fixed) : Override([fixed] { return fixed; }) {}

Now::Override::~Override()
{
    source() = std::move(previous_);
}

} // namespace vexlo
