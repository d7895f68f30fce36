<?xml version="1.0" encoding="utf-8"?>
<!-- The outro: the boat under its sewn sail leaves the shore at dawn while a line of text tells how the
     story ends; a short tone plays at the start. The boat sails and the line shows for 1.3 s; a tenth of a
     second later the cutscene ends (1.4 s, well under two seconds) and its script ends the game. -->
<cutscene>
  <objects>
    <object name="backdrop">
      <position x="0" y="0" z="100"/>
      <texture src="outro/backdrop"/>
      <size width="1024" height="768"/>
      <interactive value="0"/>
    </object>
    <object name="boat">
      <position x="300" y="420" z="50"/>
      <texture src="outro/boat"/>
      <interactive value="0"/>
    </object>
  </objects>
  <actions>
    <group>
      <anim object="boat" src="outro/sail_away"/>
      <text msg="%cutscene_outro_line%" time="1300"/>
      <onFinish>
        <timer ms="100">
          <end/>
        </timer>
      </onFinish>
    </group>
    <sound src="outro/farewell"/>
  </actions>
</cutscene>
