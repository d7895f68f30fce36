/*
 * Builds the text of a mortar configuration from string fields that a test may overwrite one by
 * one before calling text(). text() splices each field into a fixed XML skeleton as it stands, so
 * a field must stay valid XML or attribute text for the place it lands in.
 */
#pragma once

#include <string>

// A valid mortar configuration as text, with the parts the tests change: ingredients (from table or
// not), loa slots, rounds and the mixing element.
struct MixingConfigText
{
    // The order gives the indices the tests use: lard is ingredient 0 and starts off the table,
    // grave soil is ingredient 1 and carries from_table. ModelBaseTest writes the relative-path
    // scripts under the minigame folder and mix_lard at the tree root, so both path forms must be
    // found for its marks to appear.
    std::string ingredients =
        "<ingredient inventory='lard' in_loa='lard_in_loa' loa_pivot_x='24' loa_pivot_y='20'"
        " add_script='scripts/add_lard' mix_script='/scripts/mix_lard'/>"
        "<ingredient from_table='1' inventory='grave_soil' in_loa='soil_in_loa' loa_pivot_x='1.5' loa_pivot_y='2'"
        " cursor_object_after_loa='soil_pinch' add_script='scripts/add_soil' mix_script='scripts/mix_soil'/>";
    // Two slots, indices 0 and 1; filling both leaves no free slot.
    std::string slots = "<loa_ingredient_slot name='slot_a'/><loa_ingredient_slot name='slot_b'/>";
    std::string fixedObjects =
        "<loa_bottle_slot name='bottle_slot'/><full_bottle name='full_bottle'/><loa_shining name='loa_shining'/>"
        "<loa_black name='loa_black'/><loa_mask name='loa_mask'/><mortar name='mortar'/>"
        "<mortar_with_ingredients name='mortar_some'/><mortar_full name='mortar_full'/>"
        "<mortar_mixture_ready name='mortar_ready'/><pestle_outside_mortar name='pestle_out'/>"
        "<pestle_in_mortar name='pestle'/><riddle name='riddle'/><hint_back name='hint_back'/>"
        "<hint_back_fx name='hint_back_fx'/><hint_cw name='hint_cw'/><hint_ccw name='hint_ccw'/>"
        "<fx_put_into_mortar name='fx'/>";
    // Round 0 needs lard and three circles (cw, cw, ccw); round 1 needs grave soil and one ccw
    // circle.
    std::string rounds = "<round><ingredients><lard/></ingredients><gestures><cw/><cw/><ccw/></gestures></round>"
                         "<round><ingredients><grave_soil/></ingredients><gestures><ccw/></gestures></round>";
    // The same 200 by 100 rectangle as in PestleTest, centred on (700, 500).
    std::string mortar = "<mortar left='600' top='450' right='800' bottom='550'/>";
    std::string colour = "FF00FF00";
    // Inserted raw into the pestle_start_pos element, so it must be whole attributes with their
    // quotes.
    std::string pestleStart = "x='700' y='450'";
    // The two times are inserted between quotes and need no quotes of their own.
    std::string firstFailureMs = "1500";
    std::string switchFailureMs = "500";
    std::string resetActions = "<reset_round><end_reset/></reset_round>";

    std::string text() const
    {
        // The bottle's inventory item is bowl, which is what solving takes from the carried items
        // in ModelBaseTest.
        return "<?xml version='1.0'?><spellmixing><onFinish script='finish'/>"
               "<spell_items>" + ingredients + "<bottle inventory='bowl' in_loa='bowl_in_loa'/></spell_items>"
               "<scene_objects>" + slots + fixedObjects + "</scene_objects>"
               "<need_reset wrong_ingredient_order='0' wrong_mixing='1'/>"
               "<rounds>" + rounds + "</rounds>"
               "<mixing><pestle_start_pos " + pestleStart + "/>" + mortar +
               "<hint_text_cw_offset x='40' y='8'/><hint_text_ccw_offset x='-4' y='9'/>"
               "<hint_text font='fonts/count' color='" + colour + "'/>"
               "<min_time_before_first_failure ms='" + firstFailureMs + "'/>"
               "<min_failure_time_after_direction_switch ms='" + switchFailureMs + "'/></mixing>"
               "<reset_round_actions>" + resetActions + "</reset_round_actions></spellmixing>";
    }
};
