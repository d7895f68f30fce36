<?xml version="1.0" encoding="utf-8"?>
<!-- The intro: a figure with a lantern walks across the hill while a line of text tells where the story
     begins; a chime plays at the start. Half a second after both are done the cutscene ends, and the
     game's start script takes the player to the square. -->
<cutscene>
  <objects>
    <object name="backdrop">
      <position x="0" y="0" z="100"/>
      <texture src="intro/backdrop"/>
      <size width="1024" height="768"/>
      <interactive value="0"/>
    </object>
    <object name="figure">
      <position x="160" y="420" z="50"/>
      <texture src="intro/figure"/>
      <interactive value="0"/>
    </object>
  </objects>
  <actions>
    <group>
      <anim object="figure" src="intro/walk"/>
      <text msg="%cutscene_intro_line%" time="3000"/>
      <onFinish>
        <timer ms="500">
          <end/>
        </timer>
      </onFinish>
    </group>
    <sound src="intro/chime"/>
  </actions>
</cutscene>
