// A value, or a message saying what failed and naming the file, key or id involved. Returned by
// everything that touches files, settings or the store, so that a failure cannot go unchecked.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace spinshot {

template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}

    static Result Failure(std::string message)
    {
        return Result(std::in_place_index<1>, std::move(message));
    }

    bool Ok() const { return state.index() == 0; }

    T& Value()
    {
        assert(Ok() && "Result::Value on a failed result: check Ok() first");
        return std::get<0>(state);
    }
    const T& Value() const
    {
        assert(Ok() && "Result::Value on a failed result: check Ok() first");
        return std::get<0>(state);
    }

    const std::string& Error() const
    {
        assert(!Ok() && "Result::Error on a successful result: check Ok() first");
        return std::get<1>(state);
    }

private:
    template <std::size_t I, typename U>
    Result(std::in_place_index_t<I> index, U&& content) : state(index, std::forward<U>(content))
    {}

    std::variant<T, std::string> state;
};

}  // namespace spinshot
