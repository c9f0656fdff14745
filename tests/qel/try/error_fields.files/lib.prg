PROCEDURE Boom
  ? "in Boom"
  ? nosuch
