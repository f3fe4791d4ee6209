// A bound on the work of expanding nested block references. Blocks may insert blocks that insert
// blocks, so a small drawing can stand for billions of entities; every operation that walks into
// blocks (extents, selection, a plot's scene) takes one budget and spends it as it goes, and
// stops with a message once it is spent, in bounded time and memory.
//
//   arxdb::ExpansionBudget budget;              // the host's limit
//   for (...each entity reached, each piece drawn...)
//     if (!budget.spend()) return stop(budget.message());
#pragma once

#include <cstdint>
#include <string>

namespace arxdb {

// The host's limit: entities reached and pieces (segments, curves, boxes) made, all counted.
constexpr uint64_t kMaxExpansion = 10'000'000;

// The limit a new budget gets: kMaxExpansion unless a test or a fuzzer lowered it.
uint64_t expansionLimit();
void setExpansionLimit(uint64_t limit);

class ExpansionBudget {
 public:
  ExpansionBudget() : ExpansionBudget(expansionLimit()) {}
  explicit ExpansionBudget(uint64_t limit) : m_limit(limit), m_left(limit) {}

  // Takes n units; false (and from then on always false) once the limit would be passed.
  bool spend(uint64_t n = 1) {
    if (m_spent || n > m_left) {
      m_spent = true;
      m_left = 0;
      return false;
    }
    m_left -= n;
    return true;
  }
  bool exhausted() const { return m_spent; }
  uint64_t limit() const { return m_limit; }
  // What an operation that stopped says: "nested blocks expand to more than N entities".
  std::string message() const {
    return "nested blocks expand to more than " + std::to_string(m_limit) + " entities";
  }

 private:
  uint64_t m_limit;
  uint64_t m_left;
  bool m_spent = false;
};

}  // namespace arxdb
