#pragma once

#include <QDateTime>

#include <functional>

namespace vexlo {

// The one source of the current local time. Tests and tools replace it for
// the lifetime of a Now::Override.
class Now {
public:
    static QDateTime current();

    class Override {
    public:
        explicit Override(std::function<QDateTime()> source);
        explicit Override(const QDateTime& fixed);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        std::function<QDateTime()> previous_;
    };

private:
    static std::function<QDateTime()>& source();
};

} // namespace vexlo
