<scene>
  <actions><end/></actions>
</scene>
