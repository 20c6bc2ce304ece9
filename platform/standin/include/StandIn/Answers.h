#pragma once
// First-in first-out queue of scripted answers for one kind of question a stand-in
// would otherwise ask a person. Owned by the stand-in that asks; filled by tests.

#include <deque>
#include <optional>
#include <utility>

namespace standin
{

template <typename T> class Answers
{
public:
    void push(T answer) { m_queue.push_back(std::move(answer)); }

    // The next scripted answer, or nothing when the script is exhausted.
    std::optional<T> next()
    {
        if (m_queue.empty())
            return std::nullopt;
        T answer = std::move(m_queue.front());
        m_queue.pop_front();
        return answer;
    }

    bool isEmpty() const { return m_queue.empty(); }
    std::size_t size() const { return m_queue.size(); }
    void clear() { m_queue.clear(); }

private:
    std::deque<T> m_queue;
};

} // namespace standin
