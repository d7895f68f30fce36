#pragma once

#include <string>
#include <vector>

// The text of a rats "_config.xml", by default the sample's network: beam 0 from the window to mirror 0;
// mirror 0 (two positions) sends the window's light to mirror 1 (beam 1) or to rat 0 (beam 2); mirror 1
// (three positions) sends the light of mirror 0 to the wall (beam 3), rat 1 (beam 4) or rat 2 (beam 5).
// Each part can be replaced to make a case.
struct RatsConfigText
{
    static std::string beam(unsigned index, const std::string& from, const std::string& to)
    {
        return "<beam global_index=\"" + std::to_string(index) + "\" from=\"" + from + "\" to=\"" + to + "\"/>";
    }
    static std::string state(unsigned index, const std::string& beams)
    {
        return "<state index=\"" + std::to_string(index) + "\">" + beams + "</state>";
    }
    static std::string mirror(unsigned index, unsigned states, unsigned initial, const std::string& body)
    {
        return "<mirror index=\"" + std::to_string(index) + "\" num_states=\"" + std::to_string(states) +
               "\" initial_state=\"" + std::to_string(initial) + "\">" + body + "</mirror>";
    }
    static std::string mirror0(unsigned initial = 0)
    {
        return mirror(0, 2, initial, state(0, beam(1, "window", "mirror_1")) + state(1, beam(2, "window", "rat_0")));
    }
    static std::string mirror1(unsigned initial = 0)
    {
        return mirror(1, 3, initial,
                      state(0, beam(3, "mirror_0", "wall")) + state(1, beam(4, "mirror_0", "rat_1")) +
                          state(2, beam(5, "mirror_0", "rat_2")));
    }

    std::string rats = "<rats quantity=\"3\"/>";
    std::string beams = "<beams quantity=\"6\"/>";
    std::string window = "<window beam_global_index=\"0\" target_mirror=\"0\"/>";
    std::string mirrorCount = "2";
    std::vector<std::string> mirrors{mirror0(), mirror1()};

    std::string file() const
    {
        std::string list;
        for (const std::string& one : mirrors)
            list += one;
        return "<config><rats_puzzle><onEnter script=\"enter\"/>" + rats + beams + window + "<mirrors quantity=\"" +
               mirrorCount + "\">" + list + "</mirrors></rats_puzzle></config>";
    }
};
