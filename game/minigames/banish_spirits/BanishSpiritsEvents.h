#pragma once

#include <boost/statechart/event.hpp>

namespace BanishSpiritsEvents
{
// A table ingredient (index 0 the graveyard ash, 1 the holy water) pressed and released before the
// hold countdown ran out.
struct TableIngredientClicked : boost::statechart::event<TableIngredientClicked>
{
    explicit TableIngredientClicked(unsigned int index) : index(index) {}
    unsigned int index;
};

// A table ingredient held until the countdown ran out: it is carried straight to the loa.
struct TableIngredientDragged : boost::statechart::event<TableIngredientDragged>
{
    explicit TableIngredientDragged(unsigned int index) : index(index) {}
    unsigned int index;
};
}
