-- Natures of operation of a company's purchase parameters, one line per entry category:
-- the natures inside and outside the state and whether the note generates a payable.
CREATE TABLE IF NOT EXISTS orbex_pec.parametros_natureza_operacao (
  id_parametros_nat_operacao numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.parametros_natureza_operacao
  ADD COLUMN IF NOT EXISTS codigo_empresa               numeric NOT NULL,
  ADD COLUMN IF NOT EXISTS sequencial_categoria_entrada numeric NOT NULL,
  ADD COLUMN IF NOT EXISTS natureza_dentro_estado       numeric,
  ADD COLUMN IF NOT EXISTS natureza_fora_estado         numeric,
  ADD COLUMN IF NOT EXISTS gera_financeiro              numeric(1) DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_parametros_nat_operacao;
